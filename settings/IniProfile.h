#pragma once
// A private profile: an INI file of [sections] and key=value lines.
//
// Reading follows the rules programs written for Windows profiles rely on: section and key
// names match without regard to case, blanks around names and values are dropped, and a
// missing file, section or key gives the caller's default. Writing changes only the lines
// it must and keeps every other byte of the file, and it replaces the file atomically, so a
// full disk, a read-only folder or a crash leaves the old file whole.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class IniProfile {
public:
    enum class Source {
        Missing,    // there was no file: an empty profile that may be created
        Read,       // the file was read whole
        Unreadable, // it exists but could not be read; it is never overwritten
    };

    // An empty profile, as for a missing file.
    IniProfile() = default;
    // The profile held in text, as if read from a file.
    explicit IniProfile(std::string_view text);
    // Reads a file. Anything but a regular file of sensible size is unreadable.
    static IniProfile Load(const std::string& path);

    Source Origin() const { return From; }

    // The value of the first key of that name in a section of that name, or the default.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view def) const;
    // The value read as a decimal integer: an optional sign and the leading digits, no
    // digit giving 0, saturated to the 32-bit range. A missing key gives the default.
    long GetInt(std::string_view section, std::string_view key, long def) const;

    // Sets the first key of that name, or adds it at the end of the section, adding the
    // section at the end of the file if needed. Refuses (false) what would not read back
    // the same: a value with a line break, a NUL byte or blanks at its ends, and names
    // that would not be found again.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    // Removes every line of that key from every section of that name.
    void Remove(std::string_view section, std::string_view key);

    // The file's bytes as they would be written.
    const std::string& Text() const { return Body; }
    // Replaces the file at path with Text(), atomically, creating its folder if needed.
    // False, with the old file untouched, when any step fails, when the profile was read
    // from a file that could not be read, or when the file is one its owner made read-only.
    bool Save(const std::string& path) const;

private:
    enum class Kind { Other, Section, Key };
    // One line of Body: where it starts and ends (after its line ending), and where its
    // section or key name and its value are. Lines are parsed again whenever they are
    // needed, so that a profile costs little more memory than its text.
    struct Line {
        std::size_t At = 0, End = 0;
        Kind Type = Kind::Other;
        std::size_t NameAt = 0, NameLength = 0;
        std::size_t ValueAt = 0, ValueLength = 0;
    };

    static IniProfile FromText(std::string text);
    Line ParseAt(std::size_t at) const;
    std::string_view Name(const Line& line) const;
    std::string_view Value(const Line& line) const;
    std::optional<std::size_t> FindKey(std::string_view section, std::string_view key) const;
    std::optional<std::size_t> FindSection(std::string_view section) const;
    std::size_t SectionEnd(std::size_t header) const;
    void ReplaceValue(std::size_t mark, std::string_view value);
    std::string LineEnding() const;
    bool LastLineHasContent() const;
    void Insert(std::size_t at, std::string content);

    std::string Body;
    // Where the section and key lines start, in order: blank lines and comments, however
    // many, take no room here.
    std::vector<std::size_t> Marks;
    Source From = Source::Missing;
};

// The system calls a profile write goes through. Tests replace them to make a disk fill up
// or a folder refuse new files, which real permissions cannot do for root.
struct ProfileWriteCalls {
    std::function<int(char* pattern)> MakeTemp;
    std::function<ssize_t(int fd, const void* data, std::size_t count)> Write;
    std::function<int(int fd)> Sync;
    std::function<int(const char* from, const char* to)> Rename;
};
// The calls in use; every member starts as the real system call.
ProfileWriteCalls& ProfileWriteSeam();
