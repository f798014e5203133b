#include "view/ChangeTracker.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;

// A tracker on a clock the test moves, and a file of bytes the test edits.
struct Watch {
    std::chrono::steady_clock::time_point Steady{};
    std::time_t Wall = 1700000000;
    ChangeTracker Tracker{[this] {
        return WatchTime{Steady, Wall};
    }};
    std::string Bytes = std::string(64, 'a');
    FileIdentity File{1, 100};

    void Wait(milliseconds ms) {
        Steady += ms;
        Wall += ms.count() / 1000;
    }
    // A paint of from .. to of a view of viewStart .. viewEnd.
    Long Paint(Long viewStart = 0, Long viewEnd = 64, Long from = 0, Long to = -1) {
        to = std::min(to < 0 ? viewEnd : to, static_cast<Long>(Bytes.size()));
        const auto* data = reinterpret_cast<const std::uint8_t*>(Bytes.data());
        return Tracker.See({File,
                            static_cast<Long>(Bytes.size()),
                            viewStart,
                            viewEnd,
                            from,
                            {data + from, static_cast<std::size_t>(std::max<Long>(0, to - from))}});
    }
    std::vector<OffsetRun> Runs(Long from = 0, Long to = 64) const {
        std::vector<OffsetRun> runs;
        for (OffsetRun r = Tracker.ChangedRun(from, to); r.From < r.To;
             r = Tracker.ChangedRun(r.To, to))
            runs.push_back(r);
        return runs;
    }
};

using Runs = std::vector<OffsetRun>;

} // namespace

TEST(ChangeTracker, AChangedByteIsFoundAtTheNextPaintAndNoted) {
    Watch w;
    EXPECT_EQ(w.Paint(), 0); // nothing to compare with yet
    EXPECT_EQ(w.Runs(), Runs{});
    w.Bytes[10] = 'b';
    w.Bytes[11] = 'c';
    w.Bytes[40] = 'd';
    w.Wait(milliseconds(500));
    EXPECT_EQ(w.Paint(), 3);
    EXPECT_EQ(w.Runs(), (Runs{{10, 12}, {40, 41}}));
    EXPECT_EQ(w.Runs(11, 30), (Runs{{11, 12}}));
    EXPECT_EQ(w.Tracker.Last().Bytes, 3);
    EXPECT_EQ(w.Tracker.Last().When, w.Wall);
    // A paint that finds nothing keeps the note of the last one that did.
    const std::time_t noted = w.Wall;
    w.Wait(milliseconds(1000));
    EXPECT_EQ(w.Paint(), 0);
    EXPECT_EQ(w.Tracker.Last().When, noted);
    EXPECT_EQ(w.Tracker.Last().Bytes, 3);
}

TEST(ChangeTracker, BytesPastThePreviousEndAreChanged) {
    Watch w;
    w.Bytes.resize(40);
    w.Paint();
    w.Bytes += std::string(10, 'a'); // the same value as the bytes before them
    EXPECT_EQ(w.Paint(), 10);
    EXPECT_EQ(w.Runs(), (Runs{{40, 50}}));
    // Growth beyond the view is not counted: it is not drawn.
    w.Bytes += std::string(30, 'a');
    EXPECT_EQ(w.Paint(), 14);
    EXPECT_EQ(w.Runs(), (Runs{{40, 64}}));
}

TEST(ChangeTracker, AChangeIsHeldForTheHoldTimeFromItsLastChange) {
    Watch w;
    w.Paint();
    w.Bytes[5] = 'x';
    w.Paint();
    w.Wait(milliseconds(2000));
    w.Bytes[6] = 'y';
    w.Paint();
    EXPECT_EQ(w.Runs(), (Runs{{5, 7}}));
    w.Wait(milliseconds(999)); // 2999 ms after the first change
    w.Paint();
    EXPECT_EQ(w.Runs(), (Runs{{5, 7}}));
    w.Wait(milliseconds(1));
    w.Paint();
    EXPECT_EQ(w.Runs(), (Runs{{6, 7}}));
    // Changed again while held: held anew from then.
    w.Bytes[6] = 'z';
    w.Paint();
    w.Wait(milliseconds(2999));
    w.Paint();
    EXPECT_EQ(w.Runs(), (Runs{{6, 7}}));
    w.Wait(milliseconds(1));
    w.Paint();
    EXPECT_EQ(w.Runs(), Runs{});
}

TEST(ChangeTracker, WhatComparesNothing) {
    const struct {
        const char* Name;
        void (*Between)(Watch&);
        Long ViewStart, ViewEnd;
    } cases[] = {
        {"another file under the name", [](Watch& w) { w.File.Inode = 101; }, 0, 64},
        {"another device", [](Watch& w) { w.File.Device = 2; }, 0, 64},
        {"a shorter file", [](Watch& w) { w.Bytes.resize(60); }, 0, 64},
        {"forgotten", [](Watch& w) { w.Tracker.Forget(); }, 0, 64},
        {"a view moved past what was shown", [](Watch&) {}, 64, 128},
    };
    for (const auto& c : cases) {
        Watch w;
        w.Bytes = std::string(128, 'a');
        w.Paint();
        for (Long at = 0; at < 60; at += 3)
            w.Bytes[static_cast<std::size_t>(at)] = 'b';
        for (Long at = 64; at < 128; at += 3)
            w.Bytes[static_cast<std::size_t>(at)] = 'b';
        c.Between(w);
        EXPECT_EQ(w.Paint(c.ViewStart, c.ViewEnd), 0) << c.Name;
        EXPECT_EQ(w.Runs(c.ViewStart, c.ViewEnd), Runs{}) << c.Name;
        // From then on it compares again.
        w.Bytes[static_cast<std::size_t>(c.ViewStart + 1)] = 'c';
        EXPECT_EQ(w.Paint(c.ViewStart, c.ViewEnd), 1) << c.Name;
    }
}

TEST(ChangeTracker, AMovedViewComparesOnlyWhatStayedInView) {
    Watch w;
    w.Bytes = std::string(128, 'a');
    w.Paint(0, 64);
    w.Bytes[20] = 'b'; // stays in view
    w.Bytes[70] = 'b'; // comes into view
    w.Bytes[10] = 'b'; // leaves the view
    EXPECT_EQ(w.Paint(16, 80), 1);
    EXPECT_EQ(w.Runs(16, 80), (Runs{{20, 21}}));
    // Moving back: 20 is still held, 10 was not seen change.
    EXPECT_EQ(w.Paint(0, 64), 0);
    EXPECT_EQ(w.Runs(0, 64), (Runs{{20, 21}}));
}

TEST(ChangeTracker, APartialPaintComparesWhatItReadAndKeepsTheRest) {
    Watch w;
    w.Paint();
    w.Bytes[10] = 'b';
    w.Bytes[40] = 'b';
    EXPECT_EQ(w.Paint(0, 64, 32, 48), 1); // only the rows over 32 .. 47 are drawn
    EXPECT_EQ(w.Runs(), (Runs{{40, 41}}));
    EXPECT_EQ(w.Paint(), 1); // then the whole view: 10 is found now, 40 is held
    EXPECT_EQ(w.Runs(), (Runs{{10, 11}, {40, 41}}));
}

// The window paints again at each expiry the tracker names: every held byte must end
// there, the earliest first, and nothing may be named once nothing is held.
TEST(ChangeTracker, TheNextExpiryIsTheEarliestEndOfAHeldByte) {
    struct Step {
        Long At;           // ms after the first paint
        Long Changed;      // the byte changed before this paint; -1: none
        Long ViewStart;    // the view painted
        Long Expiry;       // the expiry named afterwards, ms after the first paint; -1: none
        Runs Held;         // what the paint draws as changed
    };
    const struct {
        const char* Name;
        std::vector<Step> Steps;
    } cases[] = {
        {"nothing changed", {{0, -1, 0, -1, {}}, {500, -1, 0, -1, {}}}},
        {"one change, held until its hold ends",
         {{0, -1, 0, -1, {}},
          {500, 10, 0, 3500, {{10, 11}}},
          {3499, -1, 0, 3500, {{10, 11}}},
          {3500, -1, 0, -1, {}}}},
        {"two changes end one after the other",
         {{0, -1, 0, -1, {}},
          {500, 10, 0, 3500, {{10, 11}}},
          {1500, 20, 0, 3500, {{10, 11}, {20, 21}}},
          {3500, -1, 0, 4500, {{20, 21}}},
          {4500, -1, 0, -1, {}}}},
        {"a byte changed again is held anew",
         {{0, -1, 0, -1, {}},
          {500, 10, 0, 3500, {{10, 11}}},
          {1000, 20, 0, 3500, {{10, 11}, {20, 21}}},
          {2000, 10, 0, 4000, {{10, 11}, {20, 21}}},
          {4000, -1, 0, 5000, {{10, 11}}},
          {5000, -1, 0, -1, {}}}},
        {"a held byte scrolled out of view is not waited for",
         {{0, -1, 0, -1, {}},
          {500, 10, 0, 3500, {{10, 11}}},
          {1500, 40, 0, 3500, {{10, 11}, {40, 41}}},
          {2000, -1, 32, 4500, {{40, 41}}},
          {4500, -1, 32, -1, {}}}},
    };
    for (const auto& c : cases) {
        Watch w;
        w.Bytes = std::string(128, 'a');
        const auto start = w.Steady;
        Long now = 0;
        for (const Step& s : c.Steps) {
            w.Wait(milliseconds(s.At - now));
            now = s.At;
            if (s.Changed >= 0)
                ++w.Bytes[static_cast<std::size_t>(s.Changed)];
            w.Paint(s.ViewStart, s.ViewStart + 64);
            const auto expiry = w.Tracker.NextExpiry();
            const std::string where = std::string(c.Name) + " at " + std::to_string(s.At);
            if (s.Expiry < 0)
                EXPECT_FALSE(expiry.has_value()) << where;
            else if (!expiry)
                ADD_FAILURE() << where << ": no expiry named";
            else
                EXPECT_EQ(*expiry - start, milliseconds(s.Expiry)) << where;
            EXPECT_EQ(w.Runs(s.ViewStart, s.ViewStart + 64), s.Held) << where;
        }
    }
}
