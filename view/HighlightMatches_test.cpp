// Every match in view, as a window draws it after Find Again, and the option that turns it
// off, kept in the profile.
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "platform/Menu.h"
#include "platform/ScreenCanvas.h"
#include "search/FindCommand.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QImage>
#include <QMdiSubWindow>

namespace {

class HighlightMatchesTest : public AppFixture {
protected:
    // The pixels of the window that show the soft highlight.
    static int SoftPixels(DumpWindow* w) {
        // The expected colour is worked out from the window's own palette, so the count holds
        // under any theme. Pixels are compared exactly, and a blend at a glyph's edge does not
        // count.
        const QPalette p = w->viewport()->palette();
        const QRgb soft =
            SoftHighlight(p.color(QPalette::Highlight), p.color(QPalette::Base)).rgb();
        const QImage image = w->viewport()->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == soft;
        return n;
    }
    // Sets up a finished search by hand, so that Find Again repeats it without the dialog: the hex
    // bytes go in as the latest history entry, to be sought forward from the current position,
    // ignoring case.
    void FindAgain(const std::string& hex) {
        FindState& find = MainFrame()->Finder().State();
        find.FindHistory[0] = hex;
        find.FindLast = find.FindCurrent = 0;
        find.FindFrom = SearchFrom::CurrentForward;
        find.FindMatchCase = false;
        find.CanFindAgain = true;
        MainFrame()->Command(CM_FINDAGAIN);
    }
};

} // namespace

TEST_F(HighlightMatchesTest, FoundMatchesShowUntilTheOptionIsOffAndTheProfileKeepsIt) {
    Menu* menu = MainFrame()->MenuBar();
    EXPECT_TRUE(Options().HighlightMatches) << "on without a profile";
    EXPECT_TRUE(menu->IsChecked(CM_HIGHLIGHTMATCHES));
    std::string content(2000, '.');
    for (const int at : {10, 40, 77, 300})
        content.replace(static_cast<std::size_t>(at), 3, at == 77 ? "FoX" : "fox");
    DumpWindow* w = Open(Dir.Write("foxes", content));
    w->SubWindow()->resize(640, 400);
    FlushPosted();
    EXPECT_EQ(SoftPixels(w), 0) << "nothing before a search";
    // The bytes 66 6F 78 are "fox" in ASCII.
    FindAgain("666F78");
    // The first of the four places filled above.
    EXPECT_EQ(w->State().MarkOffset, 10);
    EXPECT_TRUE(WaitFor([w] { return SoftPixels(w) > 0; }));

    MainFrame()->Command(CM_HIGHLIGHTMATCHES);
    EXPECT_FALSE(menu->IsChecked(CM_HIGHLIGHTMATCHES));
    EXPECT_TRUE(WaitFor([w] { return SoftPixels(w) == 0; }));
    // The profile is written by the command itself, before the program ends; the restart below
    // then reads it.
    EXPECT_NE(ReadProfile().find("HighlightMatches=0"), std::string::npos);
    Restart();
    EXPECT_FALSE(Options().HighlightMatches);
    EXPECT_FALSE(MainFrame()->MenuBar()->IsChecked(CM_HIGHLIGHTMATCHES));
    // The command toggles, so a second call turns the option on again.
    MainFrame()->Command(CM_HIGHLIGHTMATCHES);
    EXPECT_NE(ReadProfile().find("HighlightMatches=1"), std::string::npos);
}
