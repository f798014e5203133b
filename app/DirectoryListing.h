#pragma once
// What the Open dialog lists: the ordinary files of a folder that match a pattern, and
// its subfolders with the parent entry. Hidden names (starting with ".") are left out.

#include <string>
#include <vector>

struct DirectoryListing {
    std::string Directory; // absolute, without a trailing "/" except for the root
    std::vector<std::string> Files;
    std::vector<std::string> Directories; // ".." first unless at the root
};

// Lists dir (absolute or relative to the current folder) for the shell pattern. False
// when the folder cannot be read.
bool ListDirectory(const std::string& dir, const std::string& pattern, DirectoryListing& out);

// Splits "dir/pattern" into its folder part (empty when none, "/" for the root) and the
// name part after the last "/".
void SplitPath(const std::string& path, std::string& dir, std::string& name);

bool HasWildcard(const std::string& name);

// The path made absolute from the current folder, with "." and ".." steps and doubled
// separators removed; no trailing "/" except for the root. Links are not resolved.
std::string FullPath(const std::string& path);
