/*
 * Checks the folder listing and its path helpers, mostly against real files in temporary folders.
 * Where the contents are known, the listing tests compare whole vectors, so a wrong order fails as
 * surely as a missing name. Splitting and home expansion run through tables of cases, whose
 * failures print the input.
 */
#include "app/DirectoryListing.h"
#include "tests/TempDir.h"

#include <cstdlib>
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
    // A FIFO is neither an ordinary file nor a folder, so it must appear in neither list.
    mkfifo(dir.File("pipe").c_str(), 0600);
    DirectoryListing l;
    ASSERT_TRUE(ListDirectory(dir.Path(), "*", l));
    EXPECT_EQ(l.Directory, std::filesystem::path(dir.Path()).lexically_normal().string());
    // By bytes alone "Makefile" would come first, as "M" (77) is below "a" (97).
    EXPECT_EQ(l.Files, (std::vector<std::string>{"a.txt", "b.bin", "Makefile"}));
    EXPECT_EQ(l.Directories, (std::vector<std::string>{"..", "sub"}));
    // The "sub/.." step leads back to the same folder, and "?" takes the "i" of "b.bin".
    ASSERT_TRUE(ListDirectory(dir.Path() + "/sub/..", "*.b?n", l));
    EXPECT_EQ(l.Files, (std::vector<std::string>{"b.bin"}));
    EXPECT_EQ(l.Directory.find(".."), std::string::npos);
}

TEST(DirectoryListing, RootHasNoParentAndMissingFoldersFail) {
    DirectoryListing l;
    ASSERT_TRUE(ListDirectory("/", "*", l));
    EXPECT_EQ(l.Directory, "/");
    // The empty check comes first because front() on an empty vector is undefined.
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

TEST(DirectoryListing, SortsAsFileManagersDoWithTheParentFirst) {
    TempDir dir;
    for (const char* name : {"Mixed.bin", "big.bin", "beta", "Beta", "alpha"})
        dir.Write(name, "");
    for (const char* name : {"sub", "-z", "(y", "#x", "Zed", "apple"})
        std::filesystem::create_directory(dir.File(name));
    DirectoryListing l;
    ASSERT_TRUE(ListDirectory(dir.Path(), "*", l));
    // "Beta" and "beta" tie without case, so bytes decide: "B" (66) before "b" (98).
    EXPECT_EQ(l.Files, (std::vector<std::string>{"alpha", "Beta", "beta", "big.bin", "Mixed.bin"}));
    // "#" (35), "(" (40) and "-" (45) are all below "." (46), so plain sorting would not put ".."
    // first.
    EXPECT_EQ(l.Directories,
              (std::vector<std::string>{"..", "#x", "(y", "-z", "apple", "sub", "Zed"}));
}

TEST(DirectoryListing, OnlyStarAndQuestionMarkAreWildcards) {
    TempDir dir;
    for (const char* name : {"[x].bin", "x.bin", "a*b.bin", "q?.bin", "back\\slash"})
        dir.Write(name, "");
    // Read as a shell pattern, "[x].bin" would match "x.bin" instead. "?.bin" must leave out
    // "q?.bin", which has two characters before the dot.
    const struct {
        const char* pattern;
        std::vector<std::string> files;
    } cases[] = {
        {"[x].bin", {"[x].bin"}}, {"[x]*", {"[x].bin"}},   {"back\\slash", {"back\\slash"}},
        {"?.bin", {"x.bin"}},     {"*b.bin", {"a*b.bin"}},
    };
    for (const auto& c : cases) {
        DirectoryListing l;
        ASSERT_TRUE(ListDirectory(dir.Path(), c.pattern, l));
        EXPECT_EQ(l.Files, c.files) << c.pattern;
    }
    EXPECT_FALSE(HasWildcard("[x].bin"));
    EXPECT_FALSE(HasWildcard("a[b]"));
    EXPECT_TRUE(HasWildcard("a*b"));
    EXPECT_TRUE(HasWildcard("q?"));
}

TEST(DirectoryListing, ExpandsTheHomeFolderAsAShellWould) {
    const char* saved = std::getenv("HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned; after that, saved is
    // only tested for null.
    const std::string savedHome = saved ? saved : "";
    setenv("HOME", "/home/tester", 1);
    const struct {
        const char *path, *expanded;
    } cases[] = {
        {"~", "/home/tester"},
        {"~/", "/home/tester/"},
        {"~/a/b.bin", "/home/tester/a/b.bin"},
        {"a~", "a~"},
        {"/x/~/y", "/x/~/y"},
        {"~no-such-user-here/x", "~no-such-user-here/x"},
        {"~root/x", "/root/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandHome(c.path), c.expanded) << c.path;
    // A HOME that was unset is removed again rather than left empty, so later tests in this
    // process see the original environment.
    if (saved)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}
