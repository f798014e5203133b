#include "app/DirectoryListing.h"
#include "tests/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(DirectoryListing, ListsOrdinaryFilesAndSubfolders) {
    TempDir dir;
    dir.Write("b.bin", "");
    dir.Write("a.txt", "");
    dir.Write("Makefile", "");
    dir.Write(".hidden", "");
    std::filesystem::create_directory(dir.File("sub"));
    std::filesystem::create_directory(dir.File(".git"));
    mkfifo(dir.File("pipe").c_str(), 0600);
    DirectoryListing l;
    ASSERT_TRUE(ListDirectory(dir.Path(), "*", l));
    EXPECT_EQ(l.Directory, std::filesystem::path(dir.Path()).lexically_normal().string());
    EXPECT_EQ(l.Files, (std::vector<std::string>{"Makefile", "a.txt", "b.bin"}));
    EXPECT_EQ(l.Directories, (std::vector<std::string>{"..", "sub"}));
    ASSERT_TRUE(ListDirectory(dir.Path() + "/sub/..", "*.b?n", l));
    EXPECT_EQ(l.Files, (std::vector<std::string>{"b.bin"}));
    EXPECT_EQ(l.Directory.find(".."), std::string::npos);
}

TEST(DirectoryListing, RootHasNoParentAndMissingFoldersFail) {
    DirectoryListing l;
    ASSERT_TRUE(ListDirectory("/", "*", l));
    EXPECT_EQ(l.Directory, "/");
    EXPECT_TRUE(l.Directories.empty() || l.Directories.front() != "..");
    EXPECT_FALSE(ListDirectory("/no/such/folder", "*", l));
    TempDir dir;
    const std::string locked = dir.File("locked");
    std::filesystem::create_directory(locked);
    chmod(locked.c_str(), 0);
    if (geteuid() != 0) { // root reads any folder
        EXPECT_FALSE(ListDirectory(locked, "*", l));
    }
}

TEST(DirectoryListing, SplitsFolderAndName) {
    const struct {
        const char *path, *dir, *name;
    } cases[] = {
        {"*", "", "*"},      {"/tmp/*.bin", "/tmp", "*.bin"}, {"/x", "/", "x"}, {"sub/", "sub", ""},
        {"../a", "..", "a"},
    };
    for (const auto& c : cases) {
        std::string dir, name;
        SplitPath(c.path, dir, name);
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}
