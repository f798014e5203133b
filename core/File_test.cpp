/*
 * Checks file access against real files, in a temporary directory and under /proc, because much of
 * what is tested depends on how the kernel answers. Each test makes its own directory and files.
 * Results are often preset to a value that the call must change, so that an output left untouched
 * fails the test.
 */
#include "core/File.h"
#include "tests/TempDir.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

TEST(File, OpensRegularFilesReadOnlyAndReadsAtOffsets) {
    TempDir dir;
    const std::string path = dir.Write("a.bin", "0123456789");
    ReadOnlyFile file;
    Long size = -1;
    ASSERT_TRUE(OpenAndSize(path, file, size));
    EXPECT_EQ(size, 10);
    char buf[8] = {};
    // Eight bytes are asked for but only three lie between 7 and the end at 10. Starting exactly
    // at the end gives 0, not a failure.
    EXPECT_EQ(file.ReadAt(7, buf, 8), 3);
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_EQ(file.ReadAt(10, buf, 8), 0);
    EXPECT_EQ(file.ReadAt(-1, buf, 8), -1);
}

TEST(File, RefusesWhatIsNotAViewableFile) {
    TempDir dir;
    const std::string fifo = dir.File("fifo");
    // Nobody writes to this FIFO, so an open that blocks would hang the test here instead of
    // failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string sock = dir.File("sock");
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock.c_str());
    // Binding is what creates the socket's name in the directory.
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    for (const std::string& path :
         {fifo, sock, dir.Path(), std::string("/dev/null"), dir.File("missing")}) {
        ReadOnlyFile file;
        Long size = 5;
        EXPECT_FALSE(OpenAndSize(path, file, size)) << path;
        EXPECT_EQ(size, 0);
        EXPECT_FALSE(file.IsOpen());
    }
    close(s);
}

TEST(File, MeasuresFilesThatReportNoSizeByReadingThem) {
    TempDir dir;
    const struct {
        std::string path;
        Long size; // -1: what reading it to its end gives
        bool cut;
    } cases[] = {
        // The kernel's files report 0 and hold this process's command line, or more than
        // the limit: one entry of 8 bytes for every page of the address space.
        {"/proc/self/cmdline", -1, false},
        {"/proc/self/pagemap", MeasureLimit, true},
        // Files of a disk report what they hold, an empty one too.
        {dir.Write("empty", ""), 0, false},
        {dir.Write("ten", "0123456789"), 10, false},
    };
    for (const auto& c : cases) {
        struct stat st {};
        if (stat(c.path.c_str(), &st) != 0) {
            ADD_FAILURE() << c.path << " is not here";
            continue;
        }
        const std::string content = c.size < 0 ? ReadFile(c.path) : std::string();
        ReadOnlyFile file;
        Long size = -1;
        // Starts as the opposite of what is expected, so the flag must be written in both cases.
        bool cut = !c.cut;
        ASSERT_TRUE(OpenAndSize(c.path, file, size, &cut)) << c.path;
        EXPECT_EQ(size, c.size < 0 ? static_cast<Long>(content.size()) : c.size) << c.path;
        EXPECT_EQ(cut, c.cut) << c.path;
        if (c.size < 0) {
            // Without this, two empty results would agree and the comparison would prove nothing.
            ASSERT_GT(size, 0) << c.path;
            std::string bytes(static_cast<std::size_t>(size), '\0');
            EXPECT_EQ(file.ReadAt(0, bytes.data(), bytes.size()), size);
            EXPECT_EQ(bytes, content) << c.path;
        }
        // Measured once per open: asking again reads nothing more.
        EXPECT_EQ(file.Size(), size) << c.path;
    }
}

TEST(File, SizesHugeSparseFilesIn64Bits) {
    TempDir dir;
    // 6 GiB is 6442450944; cut to 32 bits it would come out as 2147483648.
    const Long six = Long{6} << 30;
    const std::string path = dir.Sparse("big", six);
    WriteAt(path, six - 4, "TAIL");
    ReadOnlyFile file;
    Long size = 0;
    ASSERT_TRUE(OpenAndSize(path, file, size));
    EXPECT_EQ(size, six);
    char buf[4];
    EXPECT_EQ(file.ReadAt(six - 4, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "TAIL");
}

TEST(File, OpensNamesThatAreNotUtf8) {
    TempDir dir;
    // The bytes 0xff and 0xfe never occur in UTF-8, so the name must reach the system unconverted.
    const std::string path = dir.Write("bad\xff\xfe name", "x");
    ReadOnlyFile file;
    Long size = 0;
    EXPECT_TRUE(OpenAndSize(path, file, size));
    EXPECT_EQ(size, 1);
}

TEST(File, ReportsStatusAndAttributes) {
    TempDir dir;
    const std::string path = dir.Write(".hidden", "abc");
    chmod(path.c_str(), 0444);
    FileStatus st;
    ASSERT_TRUE(GetFileStatus(path, st));
    EXPECT_EQ(st.Size, 3);
    EXPECT_TRUE(st.Attributes.Hidden);
    EXPECT_FALSE(st.Attributes.System);
    if (geteuid() != 0) { // root may write anything
        EXPECT_TRUE(st.Attributes.ReadOnly);
    }
    // Holds only where the temporary directory is on none of the file systems that IsFixedDisk
    // lists.
    EXPECT_TRUE(IsFixedDisk(path));
    EXPECT_FALSE(GetFileStatus(dir.File("missing"), st));
}

TEST(File, IdentityTellsAReplacedFileFromARewrittenOne) {
    TempDir dir;
    const std::string path = dir.Write("log", "first");
    // Opens the path anew on each call, so it tells which file the name leads to at that moment.
    const auto identity = [&] {
        ReadOnlyFile file;
        EXPECT_TRUE(file.Open(path));
        return file.Identity();
    };
    const FileIdentity before = identity();
    dir.Write("log", "rewritten in place");
    EXPECT_EQ(identity(), before);
    // Rotated: a new file takes the name.
    const std::string next = dir.Write("log.new", "second");
    // Both files exist until the rename, so they cannot share an inode number. Deleting the old
    // one first could let the new file be given the same number.
    ASSERT_EQ(std::rename(next.c_str(), path.c_str()), 0);
    EXPECT_NE(identity(), before);
}
