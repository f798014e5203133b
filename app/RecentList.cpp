/*
 * Keeps the paths in one vector, newest first, and cuts it to MaxRecent whenever it is filled.
 */
#include "app/RecentList.h"

#include "core/CommandIds.h"

#include <algorithm>

void RecentList::AddRecentFile(const std::string& path) {
    // The comparison is exact, so "/A" and "/a" remain separate entries.
    std::erase(Paths, path);
    Paths.insert(Paths.begin(), path);
    if (Paths.size() > MaxRecent)
        Paths.resize(MaxRecent);
}

void RecentList::Load(const std::vector<std::string>& paths) {
    Paths.assign(paths.begin(), paths.begin() + std::min<std::size_t>(paths.size(), MaxRecent));
}

std::string RecentList::Entry(int index) const {
    if (index < 0 || index > RecentLast())
        return {};
    return Paths[static_cast<std::size_t>(index)];
}
