/*
 * Checks the help file parser and the HTML it makes by feeding in short marked-up texts and
 * searching the resulting pages for expected fragments. Most texts go straight to HelpFile::Parse;
 * the Load cases go through files in a temporary folder, so that a missing file, a folder and an
 * empty file can be told apart. The shared Sample holds one example of each markup form, while the
 * two tables of odd input pin down what unclosed or empty marks become. The last two tests leave
 * the contents aside and check how the help file's path is derived from the program's and which
 * existing file wins.
 */
#include "platform/HelpFile.h"
#include "tests/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The first three lines end in CR LF and the rest in LF, so one text covers both line endings. The
// key 0300 has a leading zero, 600 occurs twice and 999 has no topic; the tests below depend on
// each of these.
const char* const Sample = "Lines before the first topic are notes for the writer.\r\n"
                           "@topic index Hexlark Help Index\r\n"
                           "Choose a topic.\r\n"
                           "@topic 0300 Opening a File\n"
                           "First line\n"
                           "and its continuation.\n"
                           "\n"
                           "== Keys\n"
                           "- **F1** help\n"
                           "  on this dialog\n"
                           "- 3 < 4 & 5 > 2\n"
                           "| **Key** | Effect |\n"
                           "| Home | start |\n"
                           "    00: 41 42   AB\n"
                           "See [[600]], [[600|the Go To dialog]], [[999|nowhere]] and [[index]].\n"
                           "@topic 600 Going to an Offset\n"
                           "Text.\n"
                           "@topic 600 A second 600 is ignored\n"
                           "@topic using Using Help\n"
                           "How to use help.\n";

} // namespace

TEST(HelpFile, ParsesTopicsByKey) {
    const HelpFile file = HelpFile::Parse(Sample);
    // Five, not four: the second topic 600 is kept in the list, and only the lookup by key passes
    // over it.
    ASSERT_EQ(file.Topics().size(), 5u);
    ASSERT_NE(file.Find("300"), nullptr);
    EXPECT_EQ(file.Find("300")->Title, "Opening a File");
    // These are pointers, so this demands the very same topic: leading zeros are dropped from the
    // key asked for as well as from the one in the file.
    EXPECT_EQ(file.Find("0300"), file.Find("300"));
    EXPECT_EQ(file.Find(HelpContextKey(600))->Title, "Going to an Offset");
    // The source line ended in CR LF; the stored text keeps just the LF.
    EXPECT_EQ(file.Find("index")->Text, "Choose a topic.\n");
    EXPECT_EQ(file.Find("500"), nullptr);
}

TEST(HelpFile, TurnsMarkupIntoHtml) {
    const std::string page = HelpFile::Parse(Sample).Page("300");
    // Each fragment is searched for on its own, so the page may put other markup between them. The
    // link to 999 must come out as its bare text, "nowhere", because no such topic exists, and
    // [[600]] must show the title of the first topic 600.
    const char* const expected[] = {
        "<h2>Opening a File</h2>",
        "<p>First line and its continuation.</p>",
        "<h3>Keys</h3>",
        "<ul>\n<li><b>F1</b> help on this dialog</li>\n<li>3 &lt; 4 &amp; 5 &gt; 2</li>\n</ul>",
        "<tr><td valign=\"top\"><b>Key</b></td><td valign=\"top\">Effect</td></tr>",
        "<tr><td valign=\"top\">Home</td><td valign=\"top\">start</td></tr>\n</table>",
        "<pre>00: 41 42   AB\n</pre>",
        "See <a href=\"topic:600\">Going to an Offset</a>, "
        "<a href=\"topic:600\">the Go To dialog</a>, nowhere and "
        "<a href=\"topic:index\">Hexlark Help Index</a>.",
    };
    for (const char* part : expected)
        EXPECT_NE(page.find(part), std::string::npos) << part << "\nin\n" << page;
}

TEST(HelpFile, TheIndexLinksEveryTopicOnce) {
    const std::string page = HelpFile::Parse(Sample).Page("index");
    EXPECT_NE(page.find("<h2>Hexlark Help Index</h2>\n<p>Choose a topic.</p>"), std::string::npos);
    // Five topics give three links, in file order: the index does not list itself, and the second
    // 600 is left out because its link would lead to the first one.
    EXPECT_NE(page.find("<ul>\n<li><a href=\"topic:300\">Opening a File</a></li>\n"
                        "<li><a href=\"topic:600\">Going to an Offset</a></li>\n"
                        "<li><a href=\"topic:using\">Using Help</a></li>\n</ul>"),
              std::string::npos)
        << page;
}

TEST(HelpFile, MissingTopicsAndFilesSaySo) {
    const HelpFile file = HelpFile::Parse(Sample);
    EXPECT_NE(file.Page("555").find("There is no help topic for this item."), std::string::npos);
    // Even the page for an unknown key offers a way on, a link to the index.
    EXPECT_NE(file.Page("555").find("<a href=\"topic:index\">"), std::string::npos);

    TempDir dir;
    const HelpFile missing = HelpFile::Load(dir.File("none.hlp"));
    EXPECT_FALSE(missing.Loaded());
    EXPECT_NE(missing.Page("300").find(dir.File("none.hlp") + " cannot be opened"),
              std::string::npos);
    // A folder can be opened for reading on Linux and fails only when read, so a check of the open
    // alone would not be enough here.
    EXPECT_FALSE(HelpFile::Load(dir.Path()).Loaded());

    // An empty file counts as loaded: it has no topics, but its pages must not claim that it
    // cannot be opened. The index then falls back to a built-in title.
    const HelpFile empty = HelpFile::Load(dir.Write("empty.hlp", ""));
    EXPECT_TRUE(empty.Loaded());
    EXPECT_EQ(empty.Title("index"), "Help Index");

    const HelpFile real = HelpFile::Load(dir.Write("real.hlp", Sample));
    EXPECT_TRUE(real.Loaded());
    EXPECT_EQ(real.Topics().size(), 5u);
}

// A help file is data: markers with nothing after them, unclosed marks and links give a
// page like any other text.
TEST(HelpFile, AnyTextGivesAPage) {
    // Each line becomes the whole text of topic 1. The number with twenty 9s is larger than a
    // 64-bit integer can hold, so a key made of digits must not be assumed to convert; it is shown
    // as text.
    const struct {
        const char* line;
        const char* html;
    } cases[] = {
        {"- ", "<ul>\n</ul>"}, {"-  \r", "<ul>\n</ul>"},
        {"== ", "<h3></h3>"},  {"==  \t", "<h3></h3>"},
        {"| ", "<table"},      {"**open", "<p><b>open</b></p>"},
        {"[[", "<p>[[</p>"},   {"[[]]", "<p></p>"},
        {"[[|]]", "<p></p>"},  {"[[99999999999999999999]]", "99999999999999999999"},
    };
    for (const auto& c : cases) {
        const HelpFile file = HelpFile::Parse(std::string("@topic 1 T\n") + c.line + "\n");
        EXPECT_NE(file.Page("1").find(c.html), std::string::npos) << c.line;
        // The index must still list the topic, whatever its text holds.
        EXPECT_NE(file.Page("index").find("topic:1"), std::string::npos) << c.line;
    }
}

// A link runs from "[[" to the first "]]" after it, whatever lies between; a "[[" with no
// "]]" after it is text, however many there are.
TEST(HelpFile, LinksEndAtTheFirstCloseAfterThem) {
    // In "[[ [[1]]" the link opens at the first "[[" and its key is "[[1" after trimming; no topic
    // has that key, so the key itself is shown. In the last case the second link swallows two
    // further "[[" on its way to "]]", which leaves the text x without a link. Bold marks inside a
    // link are plain characters: "[[**]]**" shows "**" and then opens an empty bold run.
    const struct {
        const char* line;
        const char* html;
    } cases[] = {
        {"[[1]] [[", "<p><a href=\"topic:1\">One</a> [[</p>"},
        {"[[ [[1]]", "<p>[[1</p>"},
        {"]] [[1]]", "<p>]] <a href=\"topic:1\">One</a></p>"},
        {"[[1]]]]", "<p><a href=\"topic:1\">One</a>]]</p>"},
        {"[[[[1]]", "<p>[[1</p>"},
        {"[[]]]", "<p>]</p>"},
        {"[[[", "<p>[[[</p>"},
        {"[[1]", "<p>[[1]</p>"},
        {"[[1|a]b]]", "<p><a href=\"topic:1\">a]b</a></p>"},
        {"[[**]]**", "<p>**<b></b></p>"},
        {"**[[1|**x]]", "<p><b><a href=\"topic:1\">**x</a></b></p>"},
        {"[[1]]**[[", "<p><a href=\"topic:1\">One</a><b>[[</b></p>"},
        {"[[1]] [[ [[ [[1|x]] [[", "<p><a href=\"topic:1\">One</a> x [[</p>"},
    };
    for (const auto& c : cases) {
        // The line under test belongs to topic 2, so a working link to topic 1 shows the title
        // "One" of another topic.
        const HelpFile file =
            HelpFile::Parse(std::string("@topic 1 One\n@topic 2 Two\n") + c.line + "\n");
        EXPECT_NE(file.Page("2").find(c.html), std::string::npos) << c.line << "\n"
                                                                 << file.Page("2");
    }
}

TEST(HelpFile, IsNamedAfterTheProgram) {
    // Only the last extension of the file name is replaced, so a.tar.gz gives a.tar.hlp. A dot
    // that starts the name, as in .hexlark, does not begin an extension, and neither does the one
    // in the folder build.debug.
    const struct {
        const char *program, *help;
    } cases[] = {
        {"/usr/bin/hexlark", "/usr/bin/hexlark.hlp"},
        {"/home/u/build.debug/hexlark", "/home/u/build.debug/hexlark.hlp"},
        {"/opt/hexlark.bin", "/opt/hexlark.hlp"},
        {"/opt/a.tar.gz", "/opt/a.tar.hlp"},
        {"/opt/.hexlark", "/opt/.hexlark.hlp"},
        {"hexlark", "hexlark.hlp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpFileBeside(c.program), c.help) << c.program;
}

// The three lookups run against a growing folder, so their order matters: first neither file
// exists and the path beside the program is returned all the same, then only the installed file
// exists, and at last both do and the one beside the program wins.
TEST(HelpFile, IsFoundBesideTheProgramOrInItsInstallation) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("bin"));
    std::filesystem::create_directories(dir.File("share/hexlark"));
    const std::string program = dir.Write("bin/hexlark", "");
    EXPECT_EQ(FindHelpFile(program), dir.File("bin/hexlark.hlp"));
    dir.Write("share/hexlark/hexlark.hlp", "@topic 10 x\n");
    // The paths are compared as strings, so the result must not still contain "bin/..".
    EXPECT_EQ(FindHelpFile(program), dir.File("share/hexlark/hexlark.hlp"));
    dir.Write("bin/hexlark.hlp", "@topic 10 x\n");
    EXPECT_EQ(FindHelpFile(program), dir.File("bin/hexlark.hlp"));
    // The path ends in the name of the test program itself, so this line has to change if that
    // program is renamed.
    EXPECT_TRUE(ProgramPath().ends_with("/hexlark_engine_tests"));
}
