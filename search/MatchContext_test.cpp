#include "search/MatchContext.h"

#include "tests/TempDir.h"

#include <gtest/gtest.h>

TEST(MatchContext, ShowsTheBytesAroundAMatchAsFarAsTheFileReaches) {
    TempDir dir;
    ReadOnlyFile file;
    ASSERT_TRUE(file.Open(dir.Write("t.txt", std::string("xyAB\x01" "CDEFz", 10))));
    struct Case {
        Long Offset;
        int M, Around;
        const char* Hex;
        const char* Chars;
    };
    const Case cases[] = {
        {2, 2, 2, "78 79 [41 42] 01 43", "xyAB.C"},
        {0, 1, 3, "[78] 79 41 42", "xyAB"},         // at the start: nothing before
        {9, 1, 2, "45 46 [7A]", "EFz"},             // at the end: nothing after
        {4, 1, 0, "[01]", "."},                    // no context: the match alone
    };
    for (const Case& c : cases) {
        const MatchContext context = ReadMatchContext(file, c.Offset, c.M, c.Around);
        EXPECT_EQ(ContextHex(context, "0123456789ABCDEF"), c.Hex) << c.Offset;
        EXPECT_EQ(ContextChars(context, AnsiCharSet()), c.Chars) << c.Offset;
    }
    EXPECT_EQ(ContextHex(ReadMatchContext(file, 3, 2, 1), "0123456789abcdef"), "41 [42 01] 43");
    // Past the end, as after the file shrank: nothing.
    EXPECT_TRUE(ReadMatchContext(file, 20, 1, 2).Bytes.empty());
}
