/*
 * Works on paths as text and reads one folder for a file list. Relative names are joined to the
 * working directory and cleaned before a folder is opened, so the listing carries the same form of
 * path as FullPath gives. Expanding "~" is a separate step that the caller takes first, since
 * FullPath would treat it as an ordinary name.
 */
#include "app/DirectoryListing.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fnmatch.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct CloseDir {
    void operator()(DIR* d) const { closedir(d); }
};

// "[" and "\\" are ordinary characters of a name; only "*" and "?" match others.
std::string MatchPattern(const std::string& pattern) {
    std::string out;
    for (const char c : pattern) {
        // The backslash makes fnmatch take the next character literally: "a[1]*" becomes "a\[1]*"
        // and matches "a[1].txt".
        if (c == '[' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

std::string Absolute(const std::string& dir) {
    if (!dir.empty() && dir[0] == '/')
        return dir;
    // With a null buffer getcwd allocates the result itself, so it is released with free and not
    // delete.
    std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
    std::string base = cwd ? cwd.get() : "/";
    if (dir.empty())
        return base;
    // The root already ends in a slash; adding another would give "//name".
    return base == "/" ? "/" + dir : base + "/" + dir;
}

// Removes "." and ".." steps and doubled separators, as the folder shown should read.
std::string Clean(const std::string& path) {
    // "/a/./b//../c" collects a and b, drops b at "..", then adds c, giving "/a/c". A ".." at the
    // root has nothing to drop and is ignored. Symbolic links are not followed.
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t next = path.find('/', at);
        if (next == std::string::npos)
            next = path.size();
        const std::string part = path.substr(at, next - at);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = next + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += "/" + p;
    return out.empty() ? "/" : out;
}

} // namespace

std::string FullPath(const std::string& path) {
    return Clean(Absolute(path));
}

bool HasWildcard(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

// Case is ignored first, for ASCII letters only. "B" and "b" tie in both directions, so their
// bytes decide and "B" comes first; names that differ never compare as equal.
bool NameBefore(const std::string& a, const std::string& b) {
    const auto fold = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
    };
    const auto folded = [&](char x, char y) {
        return fold(x) < fold(y);
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded))
        return false;
    return a < b; // bytes, unsigned
}

std::string ExpandHome(const std::string& path) {
    if (!path.starts_with('~'))
        return path;
    const std::size_t slash = path.find('/');
    // In "~bob/x" the slash is at 4, so three characters from 1 give "bob". For "~" or "~/x" the
    // name is empty and means the current user.
    const std::string user =
        path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    std::string home;
    if (user.empty()) {
        const char* env = std::getenv("HOME");
        // The user database is asked only when HOME is not set; a HOME that is set but empty
        // leaves the path unexpanded.
        const passwd* pw = env ? nullptr : getpwuid(getuid());
        home = env ? env : pw ? pw->pw_dir : "";
    } else if (const passwd* pw = getpwnam(user.c_str())) {
        home = pw->pw_dir;
    }
    // An unknown user leaves the path as typed, so a file really named "~x" can still be reached.
    if (home.empty())
        return path;
    return slash == std::string::npos ? home : home + path.substr(slash);
}

// The root keeps its slash: "/x" gives "/" and "x". "a/" gives "a" and an empty name.
void SplitPath(const std::string& path, std::string& dir, std::string& name) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        dir.clear();
        name = path;
        return;
    }
    dir = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
}

// The result is built aside, so out is untouched when the folder cannot be opened.
bool ListDirectory(const std::string& dir, const std::string& pattern, DirectoryListing& out) {
    const std::string path = FullPath(dir);
    std::unique_ptr<DIR, CloseDir> d(opendir(path.c_str()));
    if (!d)
        return false;
    DirectoryListing listing;
    listing.Directory = path;
    // The descriptor belongs to the open folder and must not be closed on its own.
    const int fd = dirfd(d.get());
    const std::string match = MatchPattern(pattern);
    while (const dirent* e = readdir(d.get())) {
        const std::string name = e->d_name;
        // Hidden names are left out whatever the pattern says; ".." stays as the way up.
        if (name == "." || (name.starts_with('.') && name != ".."))
            continue;
        struct stat st {};
        // Looks through symbolic links, so a link to a folder is listed as a folder, and one that
        // leads nowhere is skipped.
        if (fstatat(fd, e->d_name, &st, 0) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            // The pattern does not filter folders, and the root gets no "..".
            if (name != ".." || path != "/")
                listing.Directories.push_back(name);
        } else if (S_ISREG(st.st_mode) && fnmatch(match.c_str(), e->d_name, FNM_PERIOD) == 0) {
            listing.Files.push_back(name);
        }
    }
    std::sort(listing.Files.begin(), listing.Files.end(), NameBefore);
    std::sort(listing.Directories.begin(), listing.Directories.end(),
              [](const std::string& a, const std::string& b) {
                  // Puts ".." first, ahead of names such as "!x" that sort before a dot. Comparing
                  // it with itself must give false, as std::sort requires.
                  if (a == ".." || b == "..")
                      return a == ".." && b != "..";
                  return NameBefore(a, b);
              });
    out = std::move(listing);
    return true;
}
