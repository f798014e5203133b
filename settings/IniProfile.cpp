#include "settings/IniProfile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A profile larger than this is not one of ours; it is left alone rather than read into
// memory and rewritten.
constexpr off_t MaxProfileSize = 64 * 1024 * 1024;

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Offsets of the text between a and b without the blanks at either end.
void Trim(std::string_view s, std::size_t& a, std::size_t& b) {
    while (a < b && IsBlank(s[a]))
        ++a;
    while (b > a && IsBlank(s[b - 1]))
        --b;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

std::size_t ContentLength(std::string_view raw) {
    if (!raw.empty() && raw.back() == '\n')
        return raw.size() - (raw.size() >= 2 && raw[raw.size() - 2] == '\r' ? 2 : 1);
    return raw.size();
}

bool HasBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos;
}

// A name must read back as itself: no line break, no blanks at its ends (they would be
// trimmed), and nothing that would end it early.
bool UsableName(std::string_view name, std::string_view forbidden) {
    return !name.empty() && !HasBreakOrNul(name) && !IsBlank(name.front()) &&
           !IsBlank(name.back()) && name.find_first_of(forbidden) == name.npos;
}

// A value must read back as itself: a line break would end it (and could start a line of
// its own), and blanks at its ends would be trimmed.
bool UsableValue(std::string_view value) {
    return !HasBreakOrNul(value) &&
           (value.empty() || (!IsBlank(value.front()) && !IsBlank(value.back())));
}

long ParseInt(std::string_view v) {
    std::size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-'))
        negative = v[i++] == '-';
    long long n = 0;
    constexpr long long Limit = static_cast<long long>(INT_MAX) + 1;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i)
        n = std::min(Limit, n * 10 + (v[i] - '0'));
    if (negative)
        return static_cast<long>(-n);
    return static_cast<long>(std::min<long long>(n, INT_MAX));
}

bool ReadAll(int fd, std::string& out) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (out.size() + static_cast<std::size_t>(n) > static_cast<std::size_t>(MaxProfileSize))
            return false;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string Folder(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates the folders of path that do not exist yet, private to the user.
bool MakeFolders(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    if (folder != Folder(folder) && !MakeFolders(Folder(folder)))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// A symbolic link is followed, so that a profile kept elsewhere and linked into place
// stays where its owner put it.
bool WriteTarget(const std::string& path, std::string& target) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        target = path;
        return true;
    }
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return false;
    target = real;
    std::free(real);
    return true;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ProfileWriteSeam().Write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        // A full disk shows as a short count followed by ENOSPC (or EFBIG past the file
        // size limit); a count of 0 would never finish.
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// After the rename the new file is in place; flushing the folder only makes the rename
// itself survive a power cut, so a failure here is not reported.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Past the file size limit the kernel sends SIGXFSZ, which would end the program with the
// temporary file left behind; ignored, the write fails with EFBIG like any other.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &Old);
    }
    ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &Old, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction Old {};
};

// A profile without write permission is its owner's way of saying "leave this alone"; the
// mode bits count as well, as root may write anything.
bool WriteProtected(const std::string& target, const struct stat& st) {
    return (st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0;
}

bool ReplaceFile(const std::string& target, std::string_view data) {
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && WriteProtected(target, old))
        return false;
    const std::string folder = Folder(target);
    if (!MakeFolders(folder))
        return false;
    std::string temp = folder + "/.hexlark-profile-XXXXXX";
    int fd = ProfileWriteSeam().MakeTemp(temp.data());
    if (fd < 0)
        return false;
    if (exists)
        ::fchmod(fd, old.st_mode & 07777);
    const FileSizeSignalIgnored noSignal;
    bool ok = WriteAll(fd, data) && ProfileWriteSeam().Sync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ProfileWriteSeam().Rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

} // namespace

ProfileWriteCalls& ProfileWriteSeam() {
    static ProfileWriteCalls calls{
        [](char* pattern) { return ::mkstemp(pattern); },
        [](int fd, const void* data, std::size_t count) { return ::write(fd, data, count); },
        [](int fd) { return ::fsync(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
    };
    return calls;
}

IniProfile::IniProfile(std::string_view text) : IniProfile(FromText(std::string(text))) {}

IniProfile IniProfile::FromText(std::string text) {
    IniProfile profile;
    profile.From = Source::Read;
    profile.Body = std::move(text);
    for (std::size_t at = 0; at < profile.Body.size();) {
        if (profile.Body[at] == '\n') { // the commonest line of all needs no parsing
            ++at;
            continue;
        }
        const Line line = profile.ParseAt(at);
        if (line.Type != Kind::Other)
            profile.Marks.push_back(at);
        at = line.End;
    }
    return profile;
}

IniProfile IniProfile::Load(const std::string& path) {
    IniProfile profile;
    // O_NONBLOCK: a FIFO put in the profile's place must not hang the start-up.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            profile.From = Source::Unreadable;
        return profile;
    }
    struct stat st {};
    std::string text;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= MaxProfileSize;
    if (ok) {
        text.reserve(static_cast<std::size_t>(st.st_size));
        ok = ReadAll(fd, text);
    }
    ::close(fd);
    if (!ok) {
        profile.From = Source::Unreadable;
        return profile;
    }
    return FromText(std::move(text));
}

IniProfile::Line IniProfile::ParseAt(std::size_t at) const {
    Line line;
    line.At = at;
    const std::size_t newline = Body.find('\n', at);
    line.End = newline == Body.npos ? Body.size() : newline + 1;
    // A byte-order mark written by some editors is kept, but not taken for part of the
    // first line's content.
    const std::string_view s(Body.data() + at, line.End - at);
    std::size_t a = at == 0 && s.starts_with(Utf8Bom) ? Utf8Bom.size() : 0;
    std::size_t b = ContentLength(s);
    Trim(s, a, b);
    if (a == b || s[a] == ';')
        return line;
    if (s[a] == '[') {
        std::size_t close = s.find(']', a);
        if (close == s.npos || close >= b)
            return line;
        std::size_t na = a + 1, nb = close;
        Trim(s, na, nb);
        line.Type = Kind::Section;
        line.NameAt = at + na;
        line.NameLength = nb - na;
        return line;
    }
    std::size_t eq = s.find('=', a);
    if (eq == s.npos || eq >= b)
        return line;
    // A lone CR ends the value; what follows it is not the program's and is kept as it is.
    std::size_t na = a, nb = eq, va = eq + 1, vb = std::min(b, s.find('\r', eq));
    Trim(s, na, nb);
    Trim(s, va, vb);
    if (na == nb)
        return line;
    line.Type = Kind::Key;
    line.NameAt = at + na;
    line.NameLength = nb - na;
    line.ValueAt = at + va;
    line.ValueLength = vb - va;
    return line;
}

std::string_view IniProfile::Name(const Line& line) const {
    return std::string_view(Body).substr(line.NameAt, line.NameLength);
}

std::string_view IniProfile::Value(const Line& line) const {
    return std::string_view(Body).substr(line.ValueAt, line.ValueLength);
}

// The index into Marks of the key's first line.
std::optional<std::size_t> IniProfile::FindKey(std::string_view section,
                                               std::string_view key) const {
    if (key.empty())
        return std::nullopt;
    bool inSection = false;
    for (std::size_t i = 0; i < Marks.size(); ++i) {
        // A line that starts with neither a blank nor "[" is a key; most are told from the
        // one looked for by that first byte, without parsing them.
        const char first = Body[Marks[i]];
        if (!IsBlank(first) && first != '[' && first != Utf8Bom[0] &&
            Lower(first) != Lower(key.front()))
            continue;
        const Line line = ParseAt(Marks[i]);
        if (line.Type == Kind::Section)
            inSection = SameName(Name(line), section);
        else if (inSection && SameName(Name(line), key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> IniProfile::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < Marks.size(); ++i) {
        const Line line = ParseAt(Marks[i]);
        if (line.Type == Kind::Section && SameName(Name(line), section))
            return i;
    }
    return std::nullopt;
}

// The place for a new key: after the section's last key, so that comments and blank lines
// heading the next section stay with it.
std::size_t IniProfile::SectionEnd(std::size_t header) const {
    std::size_t at = ParseAt(Marks[header]).End;
    for (std::size_t i = header + 1; i < Marks.size(); ++i) {
        const Line line = ParseAt(Marks[i]);
        if (line.Type == Kind::Section)
            break;
        at = line.End;
    }
    return at;
}

// New lines end the way the file's lines already do.
std::string IniProfile::LineEnding() const {
    const std::size_t newline = Body.find('\n');
    if (newline == Body.npos)
        return "\n";
    return newline > 0 && Body[newline - 1] == '\r' ? "\r\n" : "\n";
}

bool IniProfile::LastLineHasContent() const {
    if (Body.empty())
        return false;
    const std::size_t before = Body.size() >= 2 ? Body.rfind('\n', Body.size() - 2) : Body.npos;
    const std::size_t start = before == Body.npos ? 0 : before + 1;
    return ContentLength(std::string_view(Body).substr(start)) > 0;
}

void IniProfile::Insert(std::size_t at, std::string content) {
    const std::string ending = LineEnding();
    // Only the last line can lack its line ending.
    if (at > 0 && Body[at - 1] != '\n') {
        Body.insert(at, ending);
        at += ending.size();
    }
    content += ending;
    Body.insert(at, content);
    auto next = std::lower_bound(Marks.begin(), Marks.end(), at);
    for (auto shift = next; shift != Marks.end(); ++shift)
        *shift += content.size();
    if (ParseAt(at).Type != Kind::Other)
        Marks.insert(next, at);
}

std::string IniProfile::GetString(std::string_view section, std::string_view key,
                                  std::string_view def) const {
    auto at = FindKey(section, key);
    return std::string(at ? Value(ParseAt(Marks[*at])) : def);
}

long IniProfile::GetInt(std::string_view section, std::string_view key, long def) const {
    auto at = FindKey(section, key);
    return at ? ParseInt(Value(ParseAt(Marks[*at]))) : def;
}

bool IniProfile::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (!UsableValue(value) || !UsableName(section, "]") || !UsableName(key, "=") ||
        key.front() == '[' || key.front() == ';')
        return false;
    if (auto at = FindKey(section, key)) {
        ReplaceValue(*at, value);
        return true;
    }
    std::string entry = std::string(key) + "=" + std::string(value);
    if (auto header = FindSection(section)) {
        Insert(SectionEnd(*header), std::move(entry));
        return true;
    }
    if (LastLineHasContent())
        Insert(Body.size(), "");
    Insert(Body.size(), '[' + std::string(section) + ']');
    Insert(Body.size(), std::move(entry));
    return true;
}

// Only the value's own bytes change: the key as the file spells it, the blanks around the
// value and whatever follows it stay.
void IniProfile::ReplaceValue(std::size_t mark, std::string_view value) {
    const Line line = ParseAt(Marks[mark]);
    Body.replace(line.ValueAt, line.ValueLength, value);
    for (std::size_t i = mark + 1; i < Marks.size(); ++i)
        Marks[i] = Marks[i] + value.size() - line.ValueLength;
}

// One pass over the text, however many lines go.
void IniProfile::Remove(std::string_view section, std::string_view key) {
    bool inSection = false;
    std::string kept;
    std::vector<std::size_t> keptMarks;
    std::size_t copied = 0; // Body before this is in kept
    bool removed = false;
    for (const std::size_t at : Marks) {
        const Line line = ParseAt(at);
        if (line.Type == Kind::Section)
            inSection = SameName(Name(line), section);
        if (line.Type == Kind::Key && inSection && SameName(Name(line), key)) {
            if (!removed)
                kept.reserve(Body.size());
            removed = true;
            kept.append(Body, copied, at - copied);
            copied = line.End;
        } else {
            keptMarks.push_back(at - (copied - kept.size()));
        }
    }
    if (!removed)
        return;
    kept.append(Body, copied);
    Body = std::move(kept);
    Marks = std::move(keptMarks);
}

bool IniProfile::Save(const std::string& path) const {
    std::string target;
    return From != Source::Unreadable && WriteTarget(path, target) && ReplaceFile(target, Body);
}
