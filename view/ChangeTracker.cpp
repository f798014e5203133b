/*
 * Compares each paint's bytes with those kept from earlier paints and works out which offsets to
 * draw as changed, and until when. See drives it: it takes the time, starts afresh or moves the
 * buffers to the new view, compares, and only then stores the new bytes and size. Values and Until
 * share one index, so they are always moved together. ChangedRun and NextExpiry read the state the
 * last See left, so for them time moves only with a paint.
 */
#include "view/ChangeTracker.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

using std::chrono::milliseconds;

bool Empty(const OffsetRun& r) {
    return r.From >= r.To;
}

OffsetRun Overlap(const OffsetRun& a, const OffsetRun& b) {
    const OffsetRun r{std::max(a.From, b.From), std::min(a.To, b.To)};
    // Every empty overlap becomes 0 .. 0, so two empty runs compare equal, which the test before
    // Remember in See relies on.
    return Empty(r) ? OffsetRun{} : r;
}

} // namespace

WatchTime SystemWatchTime() {
    return {std::chrono::steady_clock::now(), std::time(nullptr)};
}

ChangeTracker::ChangeTracker(WatchClock clock, milliseconds hold)
    : Clock(std::move(clock)), HoldMs(static_cast<std::uint32_t>(hold.count())) {}

void ChangeTracker::Forget() {
    // The next See restarts because of this; Note is left alone, so Last still tells of the last
    // change found.
    Started = false;
    Size = 0;
    Base = 0;
    // Released, not only cleared: a window that stops tracking keeps no screen of bytes.
    std::vector<std::uint8_t>().swap(Values);
    std::vector<std::uint32_t>().swap(Until);
    Known = {};
    Now = Latest = 0;
    Held = {};
}

void ChangeTracker::Restart(const WatchTime& now, const SeenBytes& seen) {
    Forget();
    Started = true;
    File = seen.File;
    Epoch = now.Steady;
    // Has to come before Read, which clips the paint to the Base and length set here.
    Retarget(seen.ViewStart, seen.ViewEnd);
    Remember(seen, Read(seen));
    Size = seen.FileSize;
}

void ChangeTracker::Retarget(Long viewStart, Long viewEnd) {
    const auto length = static_cast<std::size_t>(std::max<Long>(0, viewEnd - viewStart));
    if (viewStart == Base && length == Values.size())
        return;
    std::vector<std::uint8_t> values(length);
    std::vector<std::uint32_t> until(length);
    const OffsetRun view{viewStart, viewStart + static_cast<Long>(length)};
    // Moving a view of 0 .. 64 to 16 .. 80 keeps 16 .. 64: 48 entries go from index 16 to index 0,
    // and the 16 new ones at the end start as never changed.
    const OffsetRun kept = Overlap(view, {Base, Base + static_cast<Long>(Values.size())});
    if (!Empty(kept)) {
        const auto old = static_cast<std::size_t>(kept.From - Base);
        const auto now = static_cast<std::size_t>(kept.From - viewStart);
        const auto n = static_cast<std::size_t>(kept.To - kept.From);
        std::copy_n(Values.begin() + old, n, values.begin() + now);
        std::copy_n(Until.begin() + old, n, until.begin() + now);
    }
    Values.swap(values);
    Until.swap(until);
    Base = viewStart;
    Known = Overlap(Known, kept);
    Held = Overlap(Held, kept);
}

OffsetRun ChangeTracker::Read(const SeenBytes& seen) const {
    return Overlap({seen.Start, seen.Start + static_cast<Long>(seen.Bytes.size())},
                   {Base, Base + static_cast<Long>(Values.size())});
}

// What is known stays one stretch: a paint next to it or over it extends it, one apart
// from it replaces it, so a value is only ever compared with one read at its offset.
void ChangeTracker::Remember(const SeenBytes& seen, OffsetRun read) {
    if (Empty(read))
        return;
    std::copy_n(seen.Bytes.begin() + (read.From - seen.Start), read.To - read.From,
                Values.begin() + (read.From - Base));
    if (!Empty(Known) && read.From <= Known.To && read.To >= Known.From)
        Known = {std::min(Known.From, read.From), std::max(Known.To, read.To)};
    else
        Known = read;
}

Long ChangeTracker::See(const SeenBytes& seen) {
    const WatchTime now = Clock();
    const auto elapsed = std::chrono::duration_cast<milliseconds>(now.Steady - Epoch).count();
    // Far beyond any hold, the clock starts again rather than wrap.
    const auto limit = std::numeric_limits<std::uint32_t>::max() - HoldMs;
    // Staying below limit keeps Now + HoldMs within 32 bits; a negative elapsed means the clock
    // went back behind Epoch.
    if (!Started || seen.File != File || seen.FileSize < Size || elapsed < 0 || elapsed >= limit) {
        Restart(now, seen);
        return 0;
    }
    Now = static_cast<std::uint32_t>(elapsed);
    Retarget(seen.ViewStart, seen.ViewEnd);
    const OffsetRun read = Read(seen);
    const std::uint32_t until = Now + HoldMs;
    // Starts inside out, so the first change sets both ends: with a read of 0 .. 64, a change at
    // 10 turns 64 .. 0 into 10 .. 11.
    OffsetRun found{read.To, read.From};
    Long count = 0;
    const auto change = [&](Long at) {
        Until[static_cast<std::size_t>(at - Base)] = until;
        found = {std::min(found.From, at), std::max(found.To, at + 1)};
        ++count;
    };
    const auto kept = [&](Long at) {
        return &Values[static_cast<std::size_t>(at - Base)];
    };
    const auto got = [&](Long at) {
        return &seen.Bytes[static_cast<std::size_t>(at - seen.Start)];
    };

    // Compared: what was read before, where the file was then. The usual case, a file
    // that did not change, costs one comparison of the whole stretch.
    const OffsetRun compared = Overlap(Overlap(read, Known), {0, Size});
    const auto length = [](const OffsetRun& r) {
        return static_cast<std::size_t>(r.To - r.From);
    };
    if (!Empty(compared) &&
        std::memcmp(kept(compared.From), got(compared.From), length(compared)) != 0)
        for (Long at = compared.From; at < compared.To;) {
            // Skips eight equal bytes at a time; a differing block advances by one byte and is
            // tried again, and the last seven or fewer go singly.
            if (compared.To - at >= 8 && std::memcmp(kept(at), got(at), 8) == 0) {
                at += 8;
                continue;
            }
            if (*kept(at) != *got(at))
                change(at);
            ++at;
        }
    // Grown: every byte past where the file ended.
    for (Long at = std::max(read.From, Size); at < read.To; ++at)
        change(at);
    // Nothing new to keep when the paint read only known bytes and found them all alike.
    if (count > 0 || Overlap(read, Known) != read)
        Remember(seen, read);
    // Updated only after the growth loop, which needs the old end, and also when nothing changed.
    Size = seen.FileSize;
    if (count == 0)
        return 0;
    Held = Latest > Now ? OffsetRun{std::min(Held.From, found.From), std::max(Held.To, found.To)}
                        : found;
    Latest = until;
    Note = {now.Wall, count};
    return count;
}

bool ChangeTracker::HeldAt(Long offset) const {
    // The end itself is excluded: a change at 500 with a hold of 3000 is drawn at 3499 and no
    // longer at 3500. A byte that never changed has 0, which is never above Now.
    return Until[static_cast<std::size_t>(offset - Base)] > Now;
}

OffsetRun ChangeTracker::ChangedRun(Long from, Long to) const {
    if (Latest <= Now)
        return {to, to};
    // Held may span gaps, so each byte is tested: changes at 10, 11 and 40 give 10 .. 41, from
    // which successive calls return 10 .. 12 and 40 .. 41.
    Long at = std::max(from, Held.From);
    const Long end = std::min(to, Held.To);
    while (at < end && !HeldAt(at))
        ++at;
    if (at >= end)
        return {to, to};
    Long stop = at + 1;
    while (stop < end && HeldAt(stop))
        ++stop;
    return {at, stop};
}

std::optional<std::chrono::steady_clock::time_point> ChangeTracker::NextExpiry() const {
    if (Latest <= Now)
        return std::nullopt;
    std::uint32_t first = Latest;
    for (Long at = Held.From; at < Held.To; ++at) {
        const std::uint32_t until = Until[static_cast<std::size_t>(at - Base)];
        // Bytes in Held that never changed or whose hold has ended are passed over, or the expiry
        // named would already lie in the past.
        if (until > Now)
            first = std::min(first, until);
    }
    return Epoch + milliseconds(first);
}
