#include "app/DisplayCheck.h"

#include <gtest/gtest.h>

namespace {

// Every display named answers.
bool Answering(DisplayKind, const std::string&) {
    return true;
}

} // namespace

TEST(DisplayCheck, AStartWithoutADisplayOrAChosenPlatformSaysSoInOneLine) {
    const std::string problem = NoDisplayProblem({"file"}, nullptr, nullptr, nullptr, Answering);
    EXPECT_NE(problem.find("no display could be opened"), std::string::npos);
    EXPECT_NE(problem.find("DISPLAY"), std::string::npos);
    EXPECT_NE(problem.find("WAYLAND_DISPLAY"), std::string::npos);
    EXPECT_EQ(problem.find('\n'), std::string::npos);
    EXPECT_EQ(problem, NoDisplayProblem({}, "", "", "", Answering)); // empty is unset
}

TEST(DisplayCheck, ADisplayOrAChosenPlatformLetsTheStartGoOn) {
    struct Case {
        std::vector<std::string> Args;
        const char* Display;
        const char* Wayland;
        const char* Platform;
    };
    const Case cases[] = {
        {{"file"}, ":0", nullptr, nullptr},
        {{"file"}, nullptr, "wayland-0", nullptr},
        {{"file"}, nullptr, nullptr, "offscreen"},
        {{"-platform", "offscreen", "file"}, nullptr, nullptr, nullptr},
        {{"file", "-platform=offscreen"}, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoDisplayProblem(c.Args, c.Display, c.Wayland, c.Platform, Answering), "")
            << c.Args.front();
}

TEST(DisplayCheck, APlatformOptionAfterTheEndOfTheOptionsIsAFileName) {
    EXPECT_NE(NoDisplayProblem({"--", "-platform"}, nullptr, nullptr, nullptr, Answering), "");
}

// A display that is named but does not answer (no X server on it, no compositor on the
// socket) is said in the one line, by its variable and value; the start goes on when
// either display answers. Only a display that is named is asked, and none when a platform
// is chosen.
TEST(DisplayCheck, ANamedDisplayThatDoesNotAnswerIsSaidByItsName) {
    const struct Case {
        const char* Display;
        const char* Wayland;
        const char* Platform;
        bool X11Answers, WaylandAnswers;
        const char* Said; // empty: the start goes on
    } cases[] = {
        {":9", nullptr, nullptr, false, false,
         "hexlark: no display could be opened: DISPLAY ':9' does not answer, and WAYLAND_DISPLAY "
         "is not set"},
        {nullptr, "wayland-9", nullptr, false, false,
         "hexlark: no display could be opened: WAYLAND_DISPLAY 'wayland-9' does not answer, and "
         "DISPLAY is not set"},
        {":9", "wayland-9", nullptr, false, false,
         "hexlark: no display could be opened: neither DISPLAY ':9' nor WAYLAND_DISPLAY "
         "'wayland-9' answers"},
        {":9", "wayland-0", nullptr, false, true, ""},
        {":0", "wayland-9", nullptr, true, false, ""},
        {":9", nullptr, "xcb", false, false, ""}, // chosen: Qt says what it finds
    };
    const auto text = [](const char* variable) { return std::string(variable ? variable : ""); };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.Display) + " " + text(c.Wayland) + " " + text(c.Platform));
        std::vector<std::string> asked;
        const DisplayAnswers answers = [&](DisplayKind kind, const std::string& name) {
            asked.push_back(name);
            return kind == DisplayKind::X11 ? c.X11Answers : c.WaylandAnswers;
        };
        EXPECT_EQ(NoDisplayProblem({"file"}, c.Display, c.Wayland, c.Platform, answers), c.Said);
        for (const std::string& name : asked)
            EXPECT_TRUE(name == text(c.Display) || name == text(c.Wayland)) << name;
        if (c.Platform) {
            EXPECT_TRUE(asked.empty());
        }
    }
}
