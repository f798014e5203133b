#pragma once
// Read-only access to the files the program views. A file is opened for one paint, one
// search block or one comparison run and closed again; it is never written.

#include "core/Helpers.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

// The longest path the system takes, less its terminator. A longer text cannot name a file.
inline constexpr std::size_t MaxPathLength = 4095;

// Which file a path names: a file replaced under the same name, as a rotated log is, has
// another device or inode number.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;

    bool operator==(const FileIdentity&) const = default;
};
// procfs, sysfs and some FUSE file systems give their regular files a size of 0 whatever
// they hold. Such a file is measured by reading it to its end, up to this many bytes; it
// is taken to end there when it holds more.
inline constexpr Long MeasureLimit = Long{64} << 20;

// One open, read-only file. Opening never blocks, and only regular files and block
// devices are accepted: FIFOs, sockets, character devices and directories count as
// files that cannot be opened.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile() { Close(); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;

    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return Fd >= 0; }
    // The file opened, as it was found at Open.
    FileIdentity Identity() const { return Id; }

    // The size now, in bytes; -1 when it cannot be had. A regular file that reports 0 is
    // measured once per open (see MeasureLimit); cut, when given, tells whether it holds
    // more than it is taken to.
    Long Size(bool* cut = nullptr) const;
    // Reads up to count bytes at offset, looping over short reads until end of file.
    // Returns the bytes read, or -1 when the read failed: a failed read is never data.
    Long ReadAt(Long offset, void* buffer, std::size_t count) const;

private:
    int Fd = -1;
    FileIdentity Id;
    // A file that reports a size of 0, as read to its end: -1 until then.
    mutable Long Measured = -1;
    mutable bool MeasuredCut = false;
};

// Opens Path read-only and gives its size. On failure Size is 0 and nothing is open.
bool OpenAndSize(const std::string& Path, ReadOnlyFile& File, Long& Size, bool* cut = nullptr);

struct FileAttributes {
    bool ReadOnly = false; // the user may not write it
    bool Hidden = false;   // its name starts with "."
    bool System = false;   // not a regular file
};

struct FileStatus {
    Long Size = 0;
    std::time_t LastWrite = 0;
    FileAttributes Attributes;
};

// What the File Information window and the open dialog show. False when the path cannot
// be opened as a viewable file.
bool GetFileStatus(const std::string& path, FileStatus& status);

// What tells that a file changed under a list computed from it: its size, its last write
// to the nanosecond, and which file its name names. All zero for a path that cannot be
// reached.
struct FileStamp {
    Long Size = -1;
    std::int64_t WrittenNs = 0;
    FileIdentity Identity;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

// Local file systems count as fixed disks; network and FUSE mounts do not, so dragging
// the thumb over them does not read on every movement.
bool IsFixedDisk(const std::string& path);
