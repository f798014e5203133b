#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "inspect/InfoWindow.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QAccessible>
#include <QTest>

namespace {

using AccessibleTest = AppFixture;

// Null when the widget has no accessible interface or that interface offers no text, so callers
// assert on the result first. Qt owns the object.
QAccessibleTextInterface* TextOf(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->textInterface() : nullptr;
}

// Keeps the order of the indices, so a comparison checks the order of the ranges as well.
std::vector<std::pair<int, int>> Selections(QAccessibleTextInterface* text) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < text->selectionCount(); ++i) {
        int start = 0, end = 0;
        text->selection(i, &start, &end);
        out.emplace_back(start, end);
    }
    return out;
}

} // namespace

// A known file: the reader's text is the lines as the window paints them, and the mark
// is the selection, in the hexadecimal pairs and in the characters.
TEST_F(AccessibleTest, ADumpWindowReadsAsTheLinesItPaints) {
    // 40 bytes make two full lines and one of 8. The string is joined from two literals because
    // the escape \xe9 would run on into the hexadecimal digits that follow it.
    DumpWindow* w = Open(
        Dir.Write("known", std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\x01\xe9") + "456789ab"));
    // The literal lines below hold only for this width, so the test stops here otherwise.
    ASSERT_EQ(w->State().BytesPerLine, 16);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_TRUE(iface->state().readOnly);
    EXPECT_TRUE(iface->state().multiLine);
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_TRUE(text);
    // The short last line is padded with blanks to the width of the others.
    const QString lines[] = {
        " 0: 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50   ABCDEFGHIJKLMNOP",
        "16: 51 52 53 54 55 56 57 58 59 5A 30 31 32 33 01 E9   QRSTUVWXYZ0123.\u00e9",
        "32: 34 35 36 37 38 39 61 62                           456789ab        ",
    };
    const QString all = lines[0] + '\n' + lines[1] + '\n' + lines[2];
    EXPECT_EQ(text->text(0, text->characterCount()), all);
    EXPECT_EQ(text->selectionCount(), 0);

    // Go To offset 17, as the command does: the pair and its character are selected.
    w->SetMark({17, 1, 0});
    // Each line is 70 characters long and its line feed is one more, so the second line starts at
    // 71.
    const int second = static_cast<int>(lines[0].size()) + 1;
    // Offset 17 is byte 1 of the second line. Its pair stands in column 4 + 3 * 1 = 7 and is
    // marked with the space after it, three cells; its character is in column 54 + 1 = 55.
    EXPECT_EQ(Selections(text), (std::vector<std::pair<int, int>>{{second + 7, second + 10},
                                                                  {second + 55, second + 56}}));
    EXPECT_EQ(text->cursorPosition(), second + 7);
    EXPECT_EQ(text->text(second + 7, second + 9), "52");

    // The terminal font shows control codes as its symbols, and the text says so too.
    MainFrame()->Command(CM_TERMINALFONT);
    // The same interface is asked again after the font change, and it must give the new font's
    // characters for codes 01 and E9.
    EXPECT_TRUE(text->text(0, -1).contains(QString::fromUtf8("0123\u263a\u0398")))
        << text->text(0, -1).toStdString();
    MainFrame()->Command(CM_SYSTEMFONT);

    // Where a character is drawn, and back.
    const QRect cell = text->characterRect(second + 4);
    EXPECT_EQ(cell.size(), QSize(w->State().CharWidth, w->State().CharHeight));
    EXPECT_EQ(cell.topLeft(),
              w->viewport()->mapToGlobal(QPoint(4 * w->State().CharWidth, w->State().CharHeight)));
    // The cell's centre must lead back to the offset the cell came from.
    EXPECT_EQ(text->offsetAtPoint(cell.center()), second + 4);
}

// In a text encoding the reader's text is the decoded cells: each character in its lead
// cell, its other cells blank, the lines as long as in the font's set; a character beyond
// the first plane takes its lead cell and the next for its two halves, and the mark over a
// character selects its pairs and all its cells.
TEST_F(AccessibleTest, AWindowInATextEncodingReadsAsItsDecodedCells) {
    const std::string ascii = "ABCDEFGHIJKLMNOP";
    const struct {
        const char* Encoding;
        std::string Data;
        QString Second; // the character column of the second line
        int Mark, Length; // a character's bytes in the second line
    } cases[] = {
        {"UTF-8", ascii + "A\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80z", QString::fromUtf8("Aé 日  😀  z     "), 3, 3},
        {"UTF-16LE", ascii + std::string("H\0i\0\xE5\x65\x3D\xD8\x00\xDE", 10),
         QString::fromUtf8("H i 日 😀        "), 4, 2},
    };
    for (const auto& c : cases) {
        DumpWindow* w = Open(Dir.Write("text", c.Data));
        ASSERT_TRUE(w->SetEncoding(c.Encoding));
        ASSERT_EQ(w->State().BytesPerLine, 16);
        QAccessibleTextInterface* text = TextOf(w);
        ASSERT_TRUE(text);
        const QStringList lines = text->text(0, text->characterCount()).split('\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith(" 0: 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50   "));
        EXPECT_EQ(lines[1].size(), lines[0].size()) << c.Encoding;
        EXPECT_EQ(lines[1].mid(lines[0].size() - 16), c.Second) << c.Encoding;

        w->SetMark({16 + c.Mark, c.Length, 0});
        const int second = static_cast<int>(lines[0].size()) + 1;
        EXPECT_EQ(Selections(text),
                  (std::vector<std::pair<int, int>>{
                      {second + 4 + 3 * c.Mark, second + 4 + 3 * (c.Mark + c.Length)},
                      {second + 54 + c.Mark, second + 54 + c.Mark + c.Length}}))
            << c.Encoding;
        w->parentWidget()->close();
    }
}

TEST_F(AccessibleTest, TheFileInformationWindowReadsAsItsLines) {
    DumpWindow* dump = Open(Dir.Write("info.bin", std::string(300, 'x')));
    MainFrame()->Command(CM_INFO);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(InfoWindow::Of(*dump)));
    QAccessibleTextInterface* text = TextOf(InfoWindow::Of(*dump));
    ASSERT_TRUE(text);
    const QStringList lines = text->text(0, text->characterCount()).split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Filename:")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("info.bin")) << lines[0].toStdString();
    EXPECT_TRUE(text->text(0, -1).contains("300")) << text->text(0, -1).toStdString();
    EXPECT_TRUE(text->text(0, -1).contains("12C")) << text->text(0, -1).toStdString();
    EXPECT_EQ(text->selectionCount(), 0);
}
