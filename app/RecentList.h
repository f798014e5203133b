#pragma once
// The recent-files list: up to eight paths, the most recent first. Plain data; the frame
// shows it at the end of the File popup.

#include <string>
#include <vector>

class RecentList {
public:
    // Puts path at the top: an entry with the same path moves up instead of repeating,
    // and a ninth entry drops the oldest.
    void AddRecentFile(const std::string& path);
    // The entries read from the profile, in their order; those past the eighth are ignored.
    void Load(const std::vector<std::string>& paths);

    // The index of the last entry; -1 while the list is empty.
    int RecentLast() const { return static_cast<int>(Paths.size()) - 1; }
    // Entry index (0 is the most recent); empty when there is none.
    std::string Entry(int index) const;
    const std::vector<std::string>& Entries() const { return Paths; }

private:
    std::vector<std::string> Paths;
};
