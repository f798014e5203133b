#include "app/DisplayCheck.h"

#include <gtest/gtest.h>

TEST(DisplayCheck, AStartWithoutADisplayOrAChosenPlatformSaysSoInOneLine) {
    const std::string problem = NoDisplayProblem({"file"}, nullptr, nullptr, nullptr);
    EXPECT_NE(problem.find("no display could be opened"), std::string::npos);
    EXPECT_NE(problem.find("DISPLAY"), std::string::npos);
    EXPECT_NE(problem.find("WAYLAND_DISPLAY"), std::string::npos);
    EXPECT_EQ(problem.find('\n'), std::string::npos);
    EXPECT_EQ(problem, NoDisplayProblem({}, "", "", "")); // empty is unset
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
        EXPECT_EQ(NoDisplayProblem(c.Args, c.Display, c.Wayland, c.Platform), "")
            << c.Args.front();
}

TEST(DisplayCheck, APlatformOptionAfterTheEndOfTheOptionsIsAFileName) {
    EXPECT_NE(NoDisplayProblem({"--", "-platform"}, nullptr, nullptr, nullptr), "");
}
