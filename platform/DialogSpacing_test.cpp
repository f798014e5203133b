#include "platform/DialogSpacing.h"

#include <gtest/gtest.h>

namespace {

// A control that shows all of its place.
SpacedControl Field(int left, int top, int right, int bottom) {
    return {{left, top, right, bottom}, {left, top, right, bottom}, false};
}

// A caption whose text ends at textRight inside a wider place.
SpacedControl Caption(int left, int top, int right, int bottom, int textRight) {
    return {{left, top, right, bottom}, {left, top, textRight, bottom}, false};
}

// A group box whose inside is 3 pixels within its frame and 20 below its top.
SpacedControl Group(int left, int top, int right, int bottom) {
    return {{left, top, right, bottom}, {left + 3, top + 20, right - 3, bottom - 3}, true};
}

bool Same(const PixelBox& a, const PixelBox& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

} // namespace

TEST(DialogSpacing, StripsGoInWhereNeighboursMeetAndNowhereElse) {
    struct Case {
        const char* Name;
        std::vector<SpacedControl> Before;
        std::vector<SpacedControl> After;
        DialogGrowth Growth;
    } cases[] = {
        {"spaced already",
         {Caption(0, 0, 50, 20, 40), Field(50, 0, 100, 20), Field(0, 30, 100, 50)},
         {Caption(0, 0, 50, 20, 40), Field(50, 0, 100, 20), Field(0, 30, 100, 50)},
         {0, 0}},
        // The field moves clear of the caption's text, and so does the field below it
        // that starts in the same column; the group box across both grows.
        {"a caption runs into its field",
         {Group(0, 0, 200, 100), Caption(10, 30, 60, 50, 58), Field(60, 30, 150, 50),
          Field(60, 60, 150, 80), Field(210, 30, 260, 50)},
         {Group(0, 0, 204, 100), Caption(10, 30, 60, 50, 58), Field(64, 30, 154, 50),
          Field(64, 60, 154, 80), Field(214, 30, 264, 50)},
         {4, 0}},
        // The lower field and what follows it go down; the check box beside the upper
        // one stays, and the group box grows at its foot.
        {"two fields touch",
         {Group(0, 0, 200, 100), Field(10, 30, 150, 50), Field(10, 50, 150, 70),
          Caption(160, 30, 190, 45, 180), Field(0, 110, 50, 130)},
         {Group(0, 0, 200, 106), Field(10, 30, 150, 50), Field(10, 56, 150, 76),
          Caption(160, 30, 190, 45, 180), Field(0, 116, 50, 136)},
         {0, 6}},
        // A caption too near its frame's far side: the frame moves out, and what lies
        // beyond it moves with it.
        {"a caption reaches the frame",
         {Group(0, 0, 100, 60), Caption(10, 30, 95, 50, 95), Field(110, 0, 150, 20)},
         {Group(0, 0, 104, 60), Caption(10, 30, 95, 50, 95), Field(114, 0, 154, 20)},
         {4, 0}},
        // Nothing moves a control away from the group box it starts with; the rest is
        // still put right.
        {"a control on the frame itself",
         {Group(0, 0, 100, 60), Field(0, 30, 50, 50), Field(50, 30, 90, 50)},
         {Group(0, 0, 106, 60), Field(0, 30, 50, 50), Field(56, 30, 96, 50)},
         {6, 0}},
    };
    for (Case& c : cases) {
        const DialogGrowth growth = KeepSpacing(c.Before, 6, 6);
        EXPECT_EQ(growth.Across, c.Growth.Across) << c.Name;
        EXPECT_EQ(growth.Down, c.Growth.Down) << c.Name;
        ASSERT_EQ(c.Before.size(), c.After.size());
        for (std::size_t i = 0; i < c.After.size(); ++i) {
            EXPECT_TRUE(Same(c.Before[i].Place, c.After[i].Place)) << c.Name << ", control " << i;
            EXPECT_TRUE(Same(c.Before[i].Shows, c.After[i].Shows)) << c.Name << ", control " << i;
        }
    }
}
