/*
 * Opens files for reading, finds their sizes and reads blocks of them, and answers questions about
 * a path. Open admits only regular files and block devices; Size then asks the file system or the
 * device, and measures a regular file that reports 0 by reading it to its end, keeping the result
 * until Close. ReadAt and the measuring use pread, which leaves the descriptor's position alone,
 * so their order does not matter. GetFileStatus builds on an open file, while StampOf and
 * IsFixedDisk ask by path and open nothing.
 */
#include "core/File.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

bool Viewable(const struct stat& st) {
    return S_ISREG(st.st_mode) || S_ISBLK(st.st_mode);
}

// A block device reports an st_size of 0 on Linux, so its length comes from the driver through
// BLKGETSIZE64.
Long SizeOf(int fd, const struct stat& st) {
    if (S_ISBLK(st.st_mode)) {
        std::uint64_t bytes = 0;
        if (ioctl(fd, BLKGETSIZE64, &bytes) != 0)
            return -1;
        return static_cast<Long>(bytes);
    }
    return static_cast<Long>(st.st_size);
}

// The bytes there are to read, or more than the limit; -1 when a read fails. Reads are
// whole buffers, as some kernel files take only reads of whole entries.
Long ReadToEnd(int fd) {
    std::vector<char> buffer(Long{64} << 10);
    Long total = 0;
    // The loop goes on at exactly MeasureLimit, 67108864 bytes: one more read then either finds
    // the end or carries total past the limit, which is how Size tells a file that just fits from
    // one that is cut.
    while (total <= MeasureLimit) {
        const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        total += n;
    }
    return total;
}

std::string BaseName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// The source gives up its descriptor, so that one object alone closes it.
ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : Fd(std::exchange(other.Fd, -1)), Id(other.Id), Measured(std::exchange(other.Measured, -1)),
      MeasuredCut(std::exchange(other.MeasuredCut, false)) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    // Without this test, moving an object to itself would close its own file.
    if (this != &other) {
        Close();
        Fd = std::exchange(other.Fd, -1);
        Id = other.Id;
        Measured = std::exchange(other.Measured, -1);
        MeasuredCut = std::exchange(other.MeasuredCut, false);
    }
    return *this;
}

bool ReadOnlyFile::Open(const std::string& path) {
    // The old file is closed even when the new one then fails to open.
    Close();
    // O_NONBLOCK keeps a FIFO without a writer from blocking the open; the type check
    // below then refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !Viewable(st)) {
        ::close(fd);
        return false;
    }
    Fd = fd;
    Id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return true;
}

void ReadOnlyFile::Close() {
    if (Fd >= 0)
        ::close(std::exchange(Fd, -1));
    // A measurement holds for one open only.
    Measured = -1;
    MeasuredCut = false;
}

Long ReadOnlyFile::Size(bool* cut) const {
    if (cut)
        *cut = false;
    struct stat st {};
    if (Fd < 0 || fstat(Fd, &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode) || st.st_size != 0)
        return SizeOf(Fd, st);
    // Reading an empty file of a disk is one read that finds its end.
    if (Measured < 0) {
        // A failed read leaves Measured at -1, so the next call tries again.
        const Long read = ReadToEnd(Fd);
        if (read < 0)
            return -1;
        MeasuredCut = read > MeasureLimit;
        Measured = std::min(read, MeasureLimit);
    }
    if (cut)
        *cut = MeasuredCut;
    return Measured;
}

Long ReadOnlyFile::ReadAt(Long offset, void* buffer, std::size_t count) const {
    if (Fd < 0 || offset < 0)
        return -1;
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::pread(Fd, out + done, count - done, static_cast<off_t>(offset) + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // End of file: the count returned is short, and 0 for an offset at or past the end.
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<Long>(done);
}

bool OpenAndSize(const std::string& Path, ReadOnlyFile& File, Long& Size, bool* cut) {
    Size = 0;
    if (cut)
        *cut = false;
    if (!File.Open(Path))
        return false;
    Long size = File.Size(cut);
    if (size < 0) {
        File.Close();
        return false;
    }
    Size = size;
    return true;
}

bool GetFileStatus(const std::string& path, FileStatus& status) {
    ReadOnlyFile file;
    if (!file.Open(path))
        return false;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return false;
    status.Size = file.Size();
    status.LastWrite = st.st_mtime;
    status.Attributes.ReadOnly = access(path.c_str(), W_OK) != 0;
    // Only the last component counts: /home/.x/a is not hidden.
    status.Attributes.Hidden = BaseName(path).starts_with('.');
    status.Attributes.System = !S_ISREG(st.st_mode);
    return status.Size >= 0;
}

FileStamp StampOf(const std::string& path) {
    struct stat st {};
    // An unreachable path gives the default stamp with Size -1, which differs from that of an
    // empty file; two unreachable paths compare equal.
    if (stat(path.c_str(), &st) != 0)
        return {};
    FileStamp stamp;
    stamp.Size = st.st_size;
    // Widened to 64 bits before multiplying: 2 s and 5 ns give 2000000005.
    stamp.WrittenNs = std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.Identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return stamp;
}

// A path that statfs fails on is taken as not fixed; a type that is not in the list is taken as
// local.
bool IsFixedDisk(const std::string& path) {
    struct statfs fs {};
    if (statfs(path.c_str(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:     // NFS
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x517B:     // SMB
    case 0x65735546: // FUSE
    case 0x01021997: // 9P
    case 0x73757245: // Coda
    case 0x564C:     // NCP
    case 0x6B414653: // AFS
        return false;
    default: return true;
    }
}
