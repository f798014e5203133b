/*
 * Checks RuntimeFolder by changing the test process's real environment and looking at the
 * variables and the file system during the object's life and after it. The cases are no folder
 * named, a folder named but not created, and a folder whose mode is too open. The fixture restores
 * XDG_RUNTIME_DIR; the one test that changes WAYLAND_DISPLAY restores that itself.
 */
#include "platform/RuntimeFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The variable as it was, given back after the test.
class RuntimeVariable : public testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("XDG_RUNTIME_DIR"))
            Saved = v;
    }
    void TearDown() override {
        if (Saved)
            setenv("XDG_RUNTIME_DIR", Saved->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    // Holds nothing if the variable was unset, which keeps that apart from a variable set to an
    // empty string.
    std::optional<std::string> Saved;
};

} // namespace

TEST_F(RuntimeVariable, WithoutASessionARunHasAPrivateFolderThatGoesWithIt) {
    // Unset and empty must lead to the same result.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        if (value)
            setenv("XDG_RUNTIME_DIR", value, 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::string folder;
        {
            // Lives only to the end of this block, so the checks after it see what the destructor
            // left.
            const RuntimeFolder runtime;
            ASSERT_NE(std::getenv("XDG_RUNTIME_DIR"), nullptr);
            folder = std::getenv("XDG_RUNTIME_DIR");
            struct stat st {};
            ASSERT_EQ(stat(folder.c_str(), &st), 0) << folder;
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777, 0700u);
            EXPECT_EQ(st.st_uid, geteuid());
            // What the run puts there goes with the folder.
            std::filesystem::create_directory(folder + "/socket-folder");
        }
        EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
        // Holds for the empty value too: it comes back as unset, not as an empty string.
        EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), nullptr);
    }
}

TEST_F(RuntimeVariable, ASessionsFolderIsLeftAsItIs) {
    // The test does not create this folder. With it missing, stat fails in the constructor, which
    // then returns before changing anything.
    const std::string session = std::filesystem::temp_directory_path() / "session-run";
    setenv("XDG_RUNTIME_DIR", session.c_str(), 1);
    {
        const RuntimeFolder runtime;
        EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), session);
    }
    EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), session);
}

TEST_F(RuntimeVariable, AFolderOthersMayChangeIsPutAsideForTheRunAndGivenBack) {
    const std::string shared = std::filesystem::temp_directory_path() / "shared-run-XXXXXX";
    std::string made = shared;
    ASSERT_NE(mkdtemp(made.data()), nullptr);
    // mkdtemp made the folder with mode 0700, which would pass the check; opening it to everyone
    // makes it one to put aside.
    ASSERT_EQ(chmod(made.c_str(), 0777), 0);
    setenv("XDG_RUNTIME_DIR", made.c_str(), 1);
    std::optional<std::string> wayland;
    if (const char* w = std::getenv("WAYLAND_DISPLAY"))
        wayland = w;
    // A name without a leading slash, so the constructor has to rewrite it as a full path.
    setenv("WAYLAND_DISPLAY", "wayland-7", 1);
    {
        const RuntimeFolder runtime;
        const std::string folder = std::getenv("XDG_RUNTIME_DIR");
        EXPECT_NE(folder, made);
        struct stat st {};
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        EXPECT_TRUE(IsPrivateRuntimeFolder(st));
        // The display is still found where the session put it.
        EXPECT_EQ(std::string(std::getenv("WAYLAND_DISPLAY")), made + "/wayland-7");
    }
    EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), made);
    EXPECT_EQ(std::string(std::getenv("WAYLAND_DISPLAY")), "wayland-7");
    if (wayland)
        setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
    else
        unsetenv("WAYLAND_DISPLAY");
    // The object removes only the folder it made itself, so this one is still there for the test
    // to remove.
    std::filesystem::remove(made);
}
