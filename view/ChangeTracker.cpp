#include "view/ChangeTracker.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

using std::chrono::milliseconds;

constexpr std::uint64_t AllKnown = 0x0101010101010101;

// Eight remembered bytes that are known and equal to eight read ones need no closer look:
// the usual case, a file that did not change.
bool SameWord(const std::uint8_t* values, const std::uint8_t* known, const std::uint8_t* read) {
    std::uint64_t a = 0, k = 0, b = 0;
    std::memcpy(&a, values, 8);
    std::memcpy(&k, known, 8);
    std::memcpy(&b, read, 8);
    return a == b && k == AllKnown;
}

} // namespace

WatchTime SystemWatchTime() {
    return {std::chrono::steady_clock::now(), std::time(nullptr)};
}

ChangeTracker::ChangeTracker(WatchClock clock, milliseconds hold)
    : Clock(std::move(clock)), HoldMs(static_cast<std::uint32_t>(hold.count())) {}

void ChangeTracker::Forget() {
    Started = false;
    Size = 0;
    Base = 0;
    // Released, not only cleared: a window that stops tracking keeps no screen of bytes.
    std::vector<std::uint8_t>().swap(Values);
    std::vector<std::uint8_t>().swap(Known);
    std::vector<std::uint32_t>().swap(Until);
    Now = Latest = 0;
    Held = {};
}

void ChangeTracker::Restart(const WatchTime& now, const SeenBytes& seen) {
    Forget();
    Started = true;
    File = seen.File;
    Epoch = now.Steady;
    Retarget(seen.ViewStart, seen.ViewEnd);
    Remember(seen);
    Size = seen.FileSize;
}

void ChangeTracker::Retarget(Long viewStart, Long viewEnd) {
    const auto length = static_cast<std::size_t>(LongMax(0, viewEnd - viewStart));
    if (viewStart == Base && length == Values.size())
        return;
    std::vector<std::uint8_t> values(length), known(length);
    std::vector<std::uint32_t> until(length);
    const Long from = LongMax(viewStart, Base);
    const Long to = LongMin(viewStart + static_cast<Long>(length),
                            Base + static_cast<Long>(Values.size()));
    if (from < to) {
        const auto old = static_cast<std::size_t>(from - Base);
        const auto now = static_cast<std::size_t>(from - viewStart);
        const auto n = static_cast<std::size_t>(to - from);
        std::copy_n(Values.begin() + old, n, values.begin() + now);
        std::copy_n(Known.begin() + old, n, known.begin() + now);
        std::copy_n(Until.begin() + old, n, until.begin() + now);
    }
    Values.swap(values);
    Known.swap(known);
    Until.swap(until);
    Base = viewStart;
    Held = {LongMax(Held.From, from), LongMin(Held.To, to)};
}

// Only the bytes inside the view are kept.
void ChangeTracker::Remember(const SeenBytes& seen) {
    const Long from = LongMax(seen.Start, Base);
    const Long to =
        LongMin(seen.Start + static_cast<Long>(seen.Bytes.size()), Base + static_cast<Long>(Values.size()));
    if (from >= to)
        return;
    const auto n = static_cast<std::size_t>(to - from);
    std::copy_n(seen.Bytes.begin() + (from - seen.Start), n, Values.begin() + (from - Base));
    std::fill_n(Known.begin() + (from - Base), n, std::uint8_t{1});
}

Long ChangeTracker::See(const SeenBytes& seen) {
    const WatchTime now = Clock();
    const auto elapsed =
        std::chrono::duration_cast<milliseconds>(now.Steady - Epoch).count();
    // Far beyond any hold, the clock starts again rather than wrap.
    const auto limit = std::numeric_limits<std::uint32_t>::max() - HoldMs;
    if (!Started || seen.File != File || seen.FileSize < Size || elapsed < 0 || elapsed >= limit) {
        Restart(now, seen);
        return 0;
    }
    Now = static_cast<std::uint32_t>(elapsed);
    Retarget(seen.ViewStart, seen.ViewEnd);
    const Long previousEnd = Size;
    const Long from = LongMax(seen.Start, Base);
    const Long to =
        LongMin(seen.Start + static_cast<Long>(seen.Bytes.size()), Base + static_cast<Long>(Values.size()));
    const std::uint32_t until = Now + HoldMs;
    OffsetRun found{to, from};
    Long count = 0;
    for (Long at = from; at < to;) {
        const auto i = static_cast<std::size_t>(at - Base);
        const std::uint8_t* read = &seen.Bytes[static_cast<std::size_t>(at - seen.Start)];
        if (to - at >= 8 && at + 8 <= previousEnd && SameWord(&Values[i], &Known[i], read)) {
            at += 8;
            continue;
        }
        if (at >= previousEnd || (Known[i] && Values[i] != *read)) {
            Until[i] = until;
            found = {LongMin(found.From, at), at + 1};
            ++count;
        }
        Values[i] = *read;
        Known[i] = 1;
        ++at;
    }
    Size = seen.FileSize;
    if (count == 0)
        return 0;
    Held = Latest > Now ? OffsetRun{LongMin(Held.From, found.From), LongMax(Held.To, found.To)}
                        : found;
    Latest = until;
    Note = {now.Wall, count};
    return count;
}

bool ChangeTracker::HeldAt(Long offset) const {
    return Until[static_cast<std::size_t>(offset - Base)] > Now;
}

OffsetRun ChangeTracker::ChangedRun(Long from, Long to) const {
    if (Latest <= Now)
        return {to, to};
    Long at = LongMax(from, Held.From);
    const Long end = LongMin(to, Held.To);
    while (at < end && !HeldAt(at))
        ++at;
    if (at >= end)
        return {to, to};
    Long stop = at + 1;
    while (stop < end && HeldAt(stop))
        ++stop;
    return {at, stop};
}
