#pragma once
// The recent-files list: up to eight paths at the end of the File popup, the most recent
// first as item 150, after a separator that comes with the first entry.

#include <string>
#include <vector>

class Menu;

inline constexpr int MaxRecent = 8;

class RecentFiles {
public:
    explicit RecentFiles(Menu& menu) : Items(menu) {}

    // Puts path at the top: an entry with the same path moves up instead of repeating,
    // and a ninth entry drops the oldest.
    void AddRecentFile(const std::string& path, int& RecentLast);
    // The entries read from the profile, in their order.
    void Load(const std::vector<std::string>& paths, int& RecentLast);
    // Entry index (0 is the most recent); empty when there is none.
    std::string Entry(int index) const;
    std::vector<std::string> Entries(int RecentLast) const;

private:
    void Append(int index, const std::string& path);

    Menu& Items;
};
