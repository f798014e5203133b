/*
 * Checks which runtime folders are accepted for a frame's socket, and how that socket is named.
 * The folder tests lay out real folders in a temporary one, pass one as the runtime folder and
 * look at whether the place is usable, what problem it reports and what path it gives. One of them
 * goes on to listen and connect through that path. The last two tests touch no files and only
 * compare names made from display values. Cases that need a folder of another owner run only as
 * root.
 */
#include "app/SessionPlace.h"
#include "app/SessionSocket.h"
#include "tests/TempDir.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Uses lstat, so a link would report its own mode and not its target's. The mask drops the file
// type and the sticky bit; a missing path gives 0, as st starts out zeroed.
unsigned Mode(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode & 0777;
}

} // namespace

TEST(SessionPlace, MakesAPrivateFolderInTheRuntimeFolder) {
    TempDir dir;
    {
        const SessionPlace place(dir.Path().c_str());
        EXPECT_TRUE(place.Usable());
        EXPECT_EQ(place.Problem(), "");
        EXPECT_EQ(Mode(dir.File("hexlark")), 0700u);
    }
    // The first place has closed its descriptor by now, but the folder stays on disk, so mkdirat
    // fails with EEXIST and the existing folder goes through the same checks.
    const SessionPlace again(dir.Path().c_str()); // and takes it again
    EXPECT_TRUE(again.Usable());
    // What is made through the path is made in that folder.
    const std::string path = again.PathOf("frame-x");
    // The path leads through the descriptor that again holds, so it is good only while again
    // lives.
    ASSERT_NE(path, "");
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("hexlark/frame-x")));
}

TEST(SessionPlace, ARuntimeFolderThatIsNotTheUsersOwnWithMode0700IsNotUsedAndSaysWhy) {
    TempDir dir;
    namespace fs = std::filesystem;
    const auto folder = [&](const std::string& name, unsigned mode) {
        fs::create_directory(dir.File(name));
        // The mode is set separately because the one create_directory gives depends on the umask.
        chmod(dir.File(name).c_str(), mode);
        return dir.File(name);
    };
    struct Case {
        std::string runtime;
        const char* says; // empty for a folder that is used
    };
    // The mode must be exactly 0700: 0500 is refused too, though it lets nobody else in. A
    // relative path is turned down before anything is opened, while the missing folder and the
    // plain file fail in open, so their text comes from strerror.
    const std::vector<Case> cases = {
        {folder("private", 0700), ""},
        {folder("open", 0777), "has mode 0777, not 0700"}, // anyone may swap what is in it
        {folder("sticky", 01777), "has mode 1777, not 0700"},
        {folder("readable", 0755), "has mode 0755, not 0700"},
        {folder("closed", 0500), "has mode 0500, not 0700"},
        {"relative", "is not a full path"},
        {dir.File("missing"), "No such file or directory"},
        {dir.Write("plain", ""), "Not a directory"},
    };
    fs::create_directory_symlink(dir.File("private"), dir.File("link"));
    for (const Case& c : cases) {
        const SessionPlace place(c.runtime.c_str());
        // An empty says means the folder is accepted, so *c.says is the terminating null and the
        // expected value is true.
        EXPECT_EQ(place.Usable(), !*c.says) << c.runtime;
        if (*c.says) {
            const std::string& problem = place.Problem();
            EXPECT_NE(problem.find("XDG_RUNTIME_DIR (" + c.runtime + ")"), std::string::npos);
            EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
            EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
            EXPECT_EQ(place.PathOf("frame-x"), "");
        }
    }
    // The runtime folder may be reached by a link; what it leads to is checked.
    EXPECT_TRUE(SessionPlace(dir.File("link").c_str()).Usable());
    // Without a runtime folder there is nothing to say: the session has none.
    EXPECT_FALSE(SessionPlace(nullptr).Usable());
    EXPECT_EQ(SessionPlace(nullptr).Problem(), "");
    EXPECT_EQ(SessionPlace("").Problem(), "");
    if (geteuid() == 0) { // only root can give a folder away
        // The mode is right here, so the owner is the only thing left to refuse.
        const std::string theirs = folder("theirs", 0700);
        ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
        const SessionPlace place(theirs.c_str());
        EXPECT_FALSE(place.Usable());
        EXPECT_NE(place.Problem().find("belongs to another user"), std::string::npos);
    }
}

// Each runtime folder here passes its own checks, so the refusal comes from the hexlark entry
// already inside it. An existing entry is never repaired or replaced, only refused.
TEST(SessionPlace, AFolderOfOursThatOthersMayEnterOrThatIsALinkIsNotTaken) {
    TempDir dir;
    namespace fs = std::filesystem;
    const auto runtime = [&](const std::string& name) {
        fs::create_directory(dir.File(name));
        chmod(dir.File(name).c_str(), 0700);
        return dir.File(name);
    };
    fs::create_directory(runtime("open") + "/hexlark");
    // 0755 & 077 is 055, not zero, so group and others could enter.
    chmod(dir.File("open/hexlark").c_str(), 0755);
    fs::create_directory(runtime("elsewhere"));
    chmod(dir.File("elsewhere").c_str(), 0700);
    // The target is the user's own with mode 0700, so only O_NOFOLLOW in openat tells this case
    // from a good folder.
    fs::create_directory_symlink(dir.File("elsewhere"), runtime("linked") + "/hexlark");
    runtime("plain");
    // A plain file makes mkdirat report EEXIST, which is let through; openat with O_DIRECTORY then
    // fails.
    dir.Write("plain/hexlark", "");
    std::vector<std::string> refused = {dir.File("open"), dir.File("linked"), dir.File("plain")};
    if (geteuid() == 0) {
        fs::create_directory(runtime("given") + "/hexlark");
        chmod(dir.File("given/hexlark").c_str(), 0700);
        ASSERT_EQ(chown(dir.File("given/hexlark").c_str(), 65534, 65534), 0);
        refused.push_back(dir.File("given"));
    }
    for (const std::string& folder : refused) {
        const SessionPlace place(folder.c_str());
        EXPECT_FALSE(place.Usable()) << folder;
        EXPECT_NE(place.Problem().find(folder + "/hexlark is not a folder of this user's"),
                  std::string::npos)
            << place.Problem();
    }
}

TEST(SessionPlace, TheSocketIsReachedInTheFolderThatWasCheckedWhateverIsRenamedAfterwards) {
    TempDir dir;
    const SessionPlace place(dir.Path().c_str());
    // Taken before the rename: the text names a descriptor, not the folder, so it stays right when
    // the folder's name changes.
    const std::string path = place.PathOf("frame-x");
    // Someone who may rename in the runtime folder puts a folder of theirs in its place.
    ASSERT_EQ(rename(dir.File("hexlark").c_str(), dir.File("checked").c_str()), 0);
    ASSERT_EQ(mkdir(dir.File("hexlark").c_str(), 0700), 0);
    const int listening = ListenForStarts(path);
    ASSERT_GE(listening, 0);
    // The socket has followed the folder that was opened, now called checked, and the new hexlark
    // stays empty.
    EXPECT_TRUE(std::filesystem::exists(dir.File("checked/frame-x")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("hexlark/frame-x")));
    // And a start reaches that socket only, not one made under the folder's old name.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy leaves out the last byte, so the zeroed address keeps its terminating null.
    dir.File("hexlark/frame-x").copy(address.sun_path, sizeof address.sun_path - 1);
    // Non-blocking, so that the accept below returns at once with EAGAIN when nobody has
    // connected, instead of hanging the test.
    const int swapped = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_EQ(bind(swapped, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(swapped, 8), 0);
    EXPECT_FALSE(HandToFrame(path, {}, 200)); // nothing answers on the one checked
    EXPECT_LT(accept(swapped, nullptr, nullptr), 0);
    EXPECT_EQ(errno, EAGAIN);
    // The hand-over got no answer but did connect: the kernel queues a connection until it is
    // accepted, so it is still waiting here.
    const int reached = accept(listening, nullptr, nullptr);
    EXPECT_GE(reached, 0);
    close(reached);
    close(swapped);
    close(listening);
}

TEST(SessionPlace, EachDisplayHasASocketOfItsOwn) {
    const std::string x0 = SocketName("", "", ":0");
    EXPECT_TRUE(x0.starts_with("frame-"));
    // Six characters of "frame-" and the 16 hex digits of a 64-bit digest.
    EXPECT_EQ(x0.size(), 22u);
    // The argument is a set of characters, not a prefix: it holds the letters of "frame-" as well
    // as the lower-case hex digits.
    EXPECT_EQ(x0.find_first_not_of("frame-0123456789abcdef"), std::string::npos);
    EXPECT_EQ(SocketName("", "", ":0"), x0);
    EXPECT_NE(SocketName("", "", ":1"), x0);
    EXPECT_NE(SocketName("", "wayland-0", ":0"), x0);
    EXPECT_NE(SocketName("offscreen", "", ":0"), x0);
    // Each value is hashed with a null after it, so the bytes are null, ":0", null, null here, but
    // null, null, ":0", null for x0.
    EXPECT_NE(SocketName("", ":0", ""), x0); // the same text in another variable
}

TEST(SessionPlace, OneXDisplayHasOneSocketWhateverItsNameSays) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Values that parse are reduced to host and number, so ":057" and "unix/:57.0" both become
    // ":57". Values that do not parse are kept whole, and then even a screen makes a difference:
    // "host::57.0" keeps its ".0", and ":57." keeps its dot because the screen after it is empty.
    const Case cases[] = {
        {":57", ":57.0", true}, // the screen does not matter
        {":57.0", ":57.1", true},
        {":57", "unix:57", true}, // a local display, named either way
        {":57", "unix/:57.0", true},
        {":57", ":057", true}, // read as a number
        {"host:57", "host:57.2", true},
        {"tcp/host:57", "tcp/host:57.0", true},
        {":57", ":58", false},
        {":57", ":5", false},
        {":57", "localhost:57", false}, // over the network: maybe another server
        {"host:57", "other:57", false},
        {":57", "", false},
        {"host::57", "host::57.0", false}, // DECnet: taken as given
        {":57", ":57x", false},            // not one X11 takes: as given
        {":57", ":57.", false},
    };
    for (const Case& c : cases) {
        // Both functions are compared, since the socket name is hashed from the resolved display
        // and must agree with it on what counts as the same.
        EXPECT_EQ(SocketName("", "", c.a) == SocketName("", "", c.b), c.same) << c.a << " " << c.b;
        EXPECT_EQ(X11Display(c.a) == X11Display(c.b), c.same) << c.a << " " << c.b;
    }
    // The word unix, the zeros and the screen all go: "0057.3" splits at the dot, and "0057" loses
    // its leading zeros. A host other than unix is kept, as the next line shows.
    EXPECT_EQ(X11Display("unix:0057.3"), ":57");
    EXPECT_EQ(X11Display("host:1.0"), "host:1");
}
