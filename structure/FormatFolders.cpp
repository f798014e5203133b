/*
 * Works out where formats may lie, lists the .ksy files there and reads one of them within the
 * size limit. FormatFolders makes the ordered folder list, and that order carries through
 * FormatFilesIn and FindImport, so a folder named earlier goes first. Both of these use Walk,
 * which gathers files or folders, depending on which pointer it is given. Folders that cannot be
 * opened add nothing and raise no error, while ReadFormatFile reports failure through its
 * LoadError.
 */
#include "structure/FormatFolders.h"

#include "core/File.h"
#include "structure/FormatLoad.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kaitai {

namespace {

// A folder tree deeper or larger than this is not walked further: a format folder holds
// a gallery, not a file system.
constexpr int MaxFolderDepth = 8;
constexpr std::size_t MaxFolderEntries = 100'000;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The regular files and the folders below folder, walked breadth-first within the limits;
// each folder's entries in name order.
void Walk(const std::string& folder, std::vector<std::string>* files, std::vector<std::string>* dirs) {
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::path, int>> queue{{fs::path(folder), 0}};
    // Counts entries over the whole walk, not per folder, so the limit bounds the time a huge tree
    // can take.
    std::size_t seen = 0;
    for (std::size_t q = 0; q < queue.size(); ++q) {
        // A copy, not a reference: the emplace_back below may move the queue's elements while dir
        // and depth are still in use.
        const auto [dir, depth] = queue[q];
        std::error_code ec;
        std::vector<fs::directory_entry> entries;
        for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end && seen < MaxFolderEntries; it.increment(ec), ++seen)
            entries.push_back(*it);
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
        for (const auto& e : entries) {
            std::error_code sec;
            // Linked folders are not entered, so a link back to a folder above cannot make the
            // walk go round; a link to a regular .ksy file is still taken.
            if (e.is_directory(sec) && !e.is_symlink(sec)) {
                if (depth + 1 <= MaxFolderDepth) {
                    queue.emplace_back(e.path(), depth + 1);
                    if (dirs)
                        dirs->push_back(e.path().string());
                }
            } else if (files && e.is_regular_file(sec) && e.path().extension() == ".ksy") {
                files->push_back(e.path().string());
            }
        }
    }
}

} // namespace

std::vector<std::string> FormatFolders(const std::vector<std::string>& given) {
    std::vector<std::string> folders = given;
    std::string home = Env("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME counts as unset. Without HOME as well there is no user folder to
    // add.
    if (home.empty() || home[0] != '/') {
        const std::string user = Env("HOME");
        home = user.empty() ? "" : user + "/.local/share";
    }
    if (!home.empty())
        folders.push_back(home + "/hexlark/formats");
    std::string dirs = Env("XDG_DATA_DIRS");
    if (dirs.empty())
        dirs = "/usr/local/share:/usr/share";
    std::size_t at = 0;
    // The <= lets the last entry through: in "/a:/b" colon is 2 and then 5, the end, after which
    // at becomes 6, past the size of 5.
    while (at <= dirs.size()) {
        const std::size_t colon = std::min(dirs.find(':', at), dirs.size());
        const std::string dir = dirs.substr(at, colon - at);
        // XDG ignores relative entries in the data folders list.
        if (!dir.empty() && dir[0] == '/')
            folders.push_back(dir + "/hexlark/formats");
        at = colon + 1;
    }
    return folders;
}

std::vector<std::string> FormatFilesIn(const std::vector<std::string>& folders) {
    std::vector<std::string> files;
    for (const std::string& folder : folders)
        Walk(folder, &files, nullptr);
    return files;
}

std::string FindImport(const std::string& name, const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    // An import names a file below a folder, never one above it.
    if (name.empty() || name.find("..") != std::string::npos)
        return {};
    for (const std::string& folder : folders) {
        // The folder itself is tried before its subfolders, which Walk adds breadth-first, so the
        // shallowest match wins.
        std::vector<std::string> dirs{folder};
        Walk(folder, nullptr, &dirs);
        for (const std::string& dir : dirs) {
            std::error_code ec;
            const fs::path candidate = fs::path(dir) / name;
            if (fs::is_regular_file(candidate, ec))
                return candidate.string();
        }
    }
    return {};
}

bool ReadFormatFile(const std::string& path, std::string& text, LoadError& error) {
    error = {};
    error.File = path;
    ReadOnlyFile file;
    Long size = 0;
    // Cleared first, so that a nonzero errno below comes from this attempt and not from an earlier
    // call.
    errno = 0;
    if (!OpenAndSize(path, file, size)) {
        error.Reason = std::string("cannot open the format: ") +
                       (errno ? std::strerror(errno) : "not a file that can be read");
        return false;
    }
    if (size > static_cast<Long>(MaxFormatBytes)) {
        error.Reason = "the format is larger than " + std::to_string(MaxFormatBytes >> 20) + " MiB";
        return false;
    }
    text.resize(static_cast<std::size_t>(size));
    const Long got = file.ReadAt(0, text.data(), text.size());
    if (got < 0) {
        error.Reason = std::string("cannot read the format: ") + std::strerror(errno);
        return false;
    }
    // Fewer bytes than the size may arrive, as when the file shrinks in between; the text keeps
    // just those read.
    text.resize(static_cast<std::size_t>(got));
    return true;
}

} // namespace kaitai
