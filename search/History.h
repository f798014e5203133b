#pragma once
// The run-time histories of the Find and Go To dialogs: the oldest entry first, the
// newest at Last (-1 while empty), Current the one in use.

#include <array>
#include <cstddef>

// Each history holds this many entries.
inline constexpr int HistorySize = 16;

// An entry equal to value becomes current without moving; otherwise value is appended,
// and when the history is full the oldest entry is pushed out.
template <class T, std::size_t N>
void AddToHistory(std::array<T, N>& entries, int& last, int& current, const T& value) {
    for (int i = 0; i <= last; ++i)
        if (entries[static_cast<std::size_t>(i)] == value) {
            current = i;
            return;
        }
    if (last < static_cast<int>(N) - 1)
        ++last;
    else
        for (std::size_t i = 1; i < N; ++i)
            entries[i - 1] = entries[i];
    entries[static_cast<std::size_t>(last)] = value;
    current = last;
}
