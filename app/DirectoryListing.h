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

// Lists dir (absolute or relative to the current folder) for the pattern, in which only
// "*" and "?" are wildcards. Names are in the order file managers show them: without
// regard to case, then by bytes, with ".." first. False when the folder cannot be read.
bool ListDirectory(const std::string& dir, const std::string& pattern, DirectoryListing& out);

// Splits "dir/pattern" into its folder part (empty when none, "/" for the root) and the
// name part after the last "/".
void SplitPath(const std::string& path, std::string& dir, std::string& name);

// Whether a file name (not a path) holds "*" or "?".
bool HasWildcard(const std::string& name);

// The order of names in the lists: without regard to case, then by bytes.
bool NameBefore(const std::string& a, const std::string& b);

// A leading "~" or "~user" expanded to the home folder, as a shell would; any other
// path, or a user that does not exist, is returned as it is.
std::string ExpandHome(const std::string& path);

// The path made absolute from the current folder, with "." and ".." steps and doubled
// separators removed; no trailing "/" except for the root. Links are not resolved.
std::string FullPath(const std::string& path);
