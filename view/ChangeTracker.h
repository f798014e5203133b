#pragma once
// Which bytes of a dump window changed since the window last drew them. The tracker keeps
// the bytes of the view as the last paint read them, by file offset and never more than
// the view holds, and compares the next paint's bytes with them. A byte whose value
// differs, or that lies past where the file ended at the last paint, counts as changed and
// stays so for the hold time, so that a fast Auto-Refresh does not wipe a change away
// before the eye finds it.

#include "core/File.h"
#include "core/Helpers.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The moment of a paint: steady time measures the hold, wall time is what the user sees.
struct WatchTime {
    std::chrono::steady_clock::time_point Steady;
    std::time_t Wall = 0;
};
using WatchClock = std::function<WatchTime()>;
WatchTime SystemWatchTime();

// Three seconds keep a change in sight long enough to be found on a full screen even at
// the fastest Auto-Refresh (60 repaints of 50 ms), and short enough that a file appended
// to every second shows only its last few additions marked. At the default interval of
// five seconds a change shows for the one interval after the repaint that found it.
inline constexpr std::chrono::milliseconds ChangeHold{3000};

// The last paint that found changed bytes: its wall time and how many it found.
struct ChangeNote {
    std::time_t When = 0;
    Long Bytes = 0; // 0 while no paint has found any

    bool operator==(const ChangeNote&) const = default;
};

// What one paint read: the bytes at Start of the file, and the offsets its view shows,
// the rows past the end of the file included.
struct SeenBytes {
    FileIdentity File;
    Long FileSize = 0;
    Long ViewStart = 0;
    Long ViewEnd = 0;
    Long Start = 0;
    std::span<const std::uint8_t> Bytes;
};

// Offsets From .. To - 1; empty when From == To.
struct OffsetRun {
    Long From = 0;
    Long To = 0;

    bool operator==(const OffsetRun&) const = default;
};

class ChangeTracker {
public:
    explicit ChangeTracker(WatchClock clock = SystemWatchTime,
                           std::chrono::milliseconds hold = ChangeHold);

    // Drops every byte remembered: the next paint compares against nothing.
    void Forget();
    // Compares a paint's bytes with those remembered at their offsets, then remembers them
    // for the view. Another file under the name, a shorter file or the first paint
    // compares nothing. Returns how many bytes changed.
    Long See(const SeenBytes& seen);
    // The first run of bytes in from .. to that the last paint draws as changed; empty, at
    // to, when there is none.
    OffsetRun ChangedRun(Long from, Long to) const;
    const ChangeNote& Last() const { return Note; }
    // When the first byte the last paint drew as changed stops being held, in the clock's
    // steady time: the window paints again then, so that no change outstays its hold
    // without Auto-Refresh. None while nothing is held.
    std::optional<std::chrono::steady_clock::time_point> NextExpiry() const;

private:
    void Restart(const WatchTime& now, const SeenBytes& seen);
    // Keeps the remembered bytes that the new view still shows; the rest is not known.
    void Retarget(Long viewStart, Long viewEnd);
    // The part of the paint inside the view.
    OffsetRun Read(const SeenBytes& seen) const;
    void Remember(const SeenBytes& seen, OffsetRun read);
    bool HeldAt(Long offset) const;

    WatchClock Clock;
    std::uint32_t HoldMs;
    bool Started = false;
    FileIdentity File;
    Long Size = 0; // the file's size at the last paint

    // Indexed by offset - Base, as long as the view. Values hold what the last paints read
    // over Known, the one stretch of the view they have read since it came into view.
    // Until is when a change stops being drawn, in milliseconds after Epoch; 0 for a byte
    // that never changed.
    Long Base = 0;
    std::vector<std::uint8_t> Values;
    std::vector<std::uint32_t> Until;
    OffsetRun Known;
    std::chrono::steady_clock::time_point Epoch;
    std::uint32_t Now = 0;    // the last paint, after Epoch
    std::uint32_t Latest = 0; // the latest Until: nothing is held from then on
    OffsetRun Held;           // where held bytes may be
    ChangeNote Note;
};
