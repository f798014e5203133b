#include "app/SessionPlace.h"
#include "tests/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

unsigned Mode(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode & 0777;
}

} // namespace

TEST(SessionPlace, MakesAPrivateFolderInTheRuntimeFolder) {
    TempDir dir;
    const std::string folder = SessionFolder(dir.Path().c_str());
    EXPECT_EQ(folder, dir.File("hexlark"));
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(SessionFolder(dir.Path().c_str()), folder); // and takes it again
}

TEST(SessionPlace, WithoutARuntimeFolderOrWithAnOpenOneEveryStartIsAFrame) {
    TempDir dir;
    EXPECT_EQ(SessionFolder(nullptr), "");
    EXPECT_EQ(SessionFolder(""), "");
    EXPECT_EQ(SessionFolder("relative"), "");
    EXPECT_EQ(SessionFolder(dir.File("missing").c_str()), "");
    // A folder that others may enter, or a link to one, is not taken.
    std::filesystem::create_directory(dir.File("open"));
    std::filesystem::create_directory(dir.File("open/hexlark"));
    chmod(dir.File("open/hexlark").c_str(), 0755);
    EXPECT_EQ(SessionFolder(dir.File("open").c_str()), "");
    std::filesystem::create_directory(dir.File("linked"));
    std::filesystem::create_directory(dir.File("elsewhere"));
    chmod(dir.File("elsewhere").c_str(), 0700);
    std::filesystem::create_directory_symlink(dir.File("elsewhere"), dir.File("linked/hexlark"));
    EXPECT_EQ(SessionFolder(dir.File("linked").c_str()), "");
    std::filesystem::create_directory(dir.File("plain"));
    dir.Write("plain/hexlark", "");
    EXPECT_EQ(SessionFolder(dir.File("plain").c_str()), "");
}

TEST(SessionPlace, EachDisplayHasASocketOfItsOwn) {
    const std::string x0 = SocketName("", "", ":0");
    EXPECT_TRUE(x0.starts_with("frame-"));
    EXPECT_EQ(x0.size(), 22u);
    EXPECT_EQ(x0.find_first_not_of("frame-0123456789abcdef"), std::string::npos);
    EXPECT_EQ(SocketName("", "", ":0"), x0);
    EXPECT_NE(SocketName("", "", ":1"), x0);
    EXPECT_NE(SocketName("", "wayland-0", ":0"), x0);
    EXPECT_NE(SocketName("offscreen", "", ":0"), x0);
    EXPECT_NE(SocketName("", ":0", ""), x0); // the same text in another variable
}

TEST(SessionPlace, OneXDisplayHasOneSocketWhateverItsNameSays) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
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
        EXPECT_EQ(SocketName("", "", c.a) == SocketName("", "", c.b), c.same) << c.a << " " << c.b;
        EXPECT_EQ(X11Display(c.a) == X11Display(c.b), c.same) << c.a << " " << c.b;
    }
    EXPECT_EQ(X11Display("unix:0057.3"), ":57");
    EXPECT_EQ(X11Display("host:1.0"), "host:1");
}
