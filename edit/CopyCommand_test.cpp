// Edit's copy commands on a real window, the clipboard read back.
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "edit/CopyText.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

namespace {

// 28 bytes before the mark, the 20 marked ones, 16 after: the mark runs from the middle of
// the second line of 16 bytes to the end of the third.
const std::string Marked("Caf\xE9 \x01\x0D\x0A\x00\x81\xB0\xFFHexlark!", 20);
// 64 bytes in all, four full lines; the mark covers offsets 28 to 47, in the lines that start at
// 16 and 32.
const std::string Content = std::string(28, 'a') + Marked + std::string(16, '-');

// As UTF-8, to compare with the literals in the tests.
std::string Clipboard() {
    return QGuiApplication::clipboard()->text().toStdString();
}

class CopyCommandTest : public AppFixture {
protected:
    // The expected dump lines hold 16 bytes each, so the window gets a fixed size and its line
    // width is checked before the mark is set.
    DumpWindow* OpenMarked(const std::string& content = Content) {
        DumpWindow* w = Open(Dir.Write("marked.bin", content));
        w->SubWindow()->resize(640, 300);
        FlushPosted();
        EXPECT_EQ(w->State().BytesPerLine, 16);
        w->SetMark({28, 20, 0});
        // The mark was set directly rather than by a user's command, so the menu items are brought
        // up to date by hand.
        MainFrame()->UpdateMenus();
        return w;
    }
};

} // namespace

// The dump cases expect whole lines: the mark from 28 to 47 widens to 16 to 47, so twelve unmarked
// bytes come first, and the line offsets read 10 and 20 in hex or 16 and 32 in decimal. The C
// array breaks after twelve bytes, which leaves eight for its second row.
TEST_F(CopyCommandTest, EveryFormatOfAKnownMark) {
    // The literal holds a zero byte, so its length is given by hand; a wrong count would shift the
    // expected texts.
    ASSERT_EQ(Marked.size(), 20u);
    const struct {
        const char* what;
        int command;
        bool lower, hexOffsets;
        int font;
        std::string text;
    } cases[] = {
        {"hex", CM_COPY, false, true, CM_SYSTEMFONT,
         "43 61 66 E9 20 01 0D 0A 00 81 B0 FF 48 65 78 6C 61 72 6B 21"},
        {"hex in lowercase", CM_COPY, true, true, CM_SYSTEMFONT,
         "43 61 66 e9 20 01 0d 0a 00 81 b0 ff 48 65 78 6c 61 72 6b 21"},
        // Control codes and 0x81, which Windows-1252 lacks, show as dots.
        {"ANSI text", CM_COPYTEXT, false, true, CM_COURIERFONT, "Café .....°ÿHexlark!"},
        // Code page 437 has symbols for control codes; its first code is 0x01.
        {"OEM text", CM_COPYTEXT, false, true, CM_TERMINALFONT, "CafΘ ☺♪◙.ü░\u00A0Hexlark!"},
        {"C array", CM_COPYCARRAY, true, true, CM_SYSTEMFONT,
         "unsigned char data[20] = {\n"
         "    0x43, 0x61, 0x66, 0xe9, 0x20, 0x01, 0x0d, 0x0a, 0x00, 0x81, 0xb0, 0xff,\n"
         "    0x48, 0x65, 0x78, 0x6c, 0x61, 0x72, 0x6b, 0x21\n"
         "};\n"},
        {"offset in hex", CM_COPYOFFSET, false, true, CM_SYSTEMFONT, "1C"},
        {"offset in decimal", CM_COPYOFFSET, false, false, CM_SYSTEMFONT, "28"},
        {"dump lines", CM_COPYDUMP, false, true, CM_SYSTEMFONT,
         "10: 61 61 61 61 61 61 61 61 61 61 61 61 43 61 66 E9   aaaaaaaaaaaaCafé\n"
         "20: 20 01 0D 0A 00 81 B0 FF 48 65 78 6C 61 72 6B 21    .....°ÿHexlark!\n"},
        {"dump lines, decimal offsets and the OEM set", CM_COPYDUMP, true, false, CM_TERMINALFONT,
         "16: 61 61 61 61 61 61 61 61 61 61 61 61 43 61 66 e9   aaaaaaaaaaaaCafΘ\n"
         "32: 20 01 0d 0a 00 81 b0 ff 48 65 78 6c 61 72 6b 21    ☺♪◙.ü░\u00A0Hexlark!\n"},
    };
    DumpWindow* w = OpenMarked();
    for (const auto& c : cases) {
        // Each case sets the digits, the offsets and the font, since settings carry over from the
        // case before.
        Options().SetLowerCase(c.lower);
        Options().HexOffsets = c.hexOffsets;
        emit Options().Changed();
        MainFrame()->Command(c.font);
        // Cleared first, so that a command that copies nothing cannot pass on the text of an
        // earlier case.
        QGuiApplication::clipboard()->clear();
        MainFrame()->Command(c.command);
        EXPECT_EQ(Clipboard(), c.text) << c.what;
        EXPECT_EQ(w->State().MarkOffset, 28) << c.what;
    }
    EXPECT_TRUE(Messages.empty());
}

// Without a window the whole Edit menu is grayed; with a window but no mark only the copy items
// are, the offset among them, while Select All stays available to make a mark.
TEST_F(CopyCommandTest, ItemsAreGrayedWithoutAWindowOrAMark) {
    Menu* menu = MainFrame()->MenuBar();
    EXPECT_FALSE(menu->IsPopupEnabled("&Edit"));
    DumpWindow* w = Open(Dir.Write("plain", Content));
    EXPECT_TRUE(menu->IsPopupEnabled("&Edit"));
    EXPECT_EQ(menu->Popup("&Edit")->title(), "&Edit");
    for (int id : {CM_COPY, CM_COPYTEXT, CM_COPYCARRAY, CM_COPYOFFSET, CM_COPYDUMP})
        EXPECT_FALSE(menu->IsEnabled(id)) << id;
    EXPECT_TRUE(menu->IsEnabled(CM_SELECTALL));
    // A known text on the clipboard shows whether a key press wrote to it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "before") << "a grayed item's key does nothing";
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w->State().MarkOffset, 0);
    // The whole file: 28 + 20 + 16 bytes.
    EXPECT_EQ(w->State().MarkLength, 64);
    for (int id : {CM_COPY, CM_COPYTEXT, CM_COPYCARRAY, CM_COPYOFFSET, CM_COPYDUMP})
        EXPECT_TRUE(menu->IsEnabled(id)) << id;
    QTest::keyClick(w, Qt::Key_C); // no Ctrl: no Copy
    EXPECT_EQ(Clipboard(), "before");
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Clipboard().starts_with("61 61 61"));
    // Two digits for each of the 64 bytes and 63 spaces between them, 191 characters.
    EXPECT_EQ(Clipboard().size(), 3 * 64 - 1);
}

TEST_F(CopyCommandTest, AMarkOverTheLimitIsRefused) {
    // Twice the limit, so that the mark lies well inside the file and its length alone is the
    // reason for the refusal.
    DumpWindow* w = Open(Dir.Sparse("large", 2 * CopyLimit));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    w->SetMark({10, CopyLimit + 1, 0});
    long helpWhileShown = 0;
    // The handler in place is kept and called from the new one, so messages are still recorded
    // while the help context is noted at the moment of showing.
    const auto record = MessageBoxes().Show;
    MessageBoxes().Show = [&](QWidget* owner, const ShownMessage& message) {
        helpWhileShown = HelpContext();
        return record(owner, message);
    };
    MainFrame()->Command(CM_COPYTEXT);
    EXPECT_EQ(helpWhileShown, HC_COPYING) << "F1 on the message is help on copying";
    // The context lasts only as long as the command.
    EXPECT_EQ(HelpContext(), HC_NONE);
    EXPECT_EQ(Clipboard(), "before");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Cannot copy 1048577 bytes: at most 1048576 bytes (1 MiB) are "
                                "copied at a time.");
    EXPECT_EQ(Messages[0].Caption, "Hexlark: Copy");
    EXPECT_EQ(Messages[0].Kind, MessageKind::Warning);
    EXPECT_TRUE(Messages[0].Beeped);
    // The offset needs no bytes; a mark at the limit is copied whole.
    MainFrame()->Command(CM_COPYOFFSET);
    // Offsets are in decimal here, as the test leaves the options alone.
    EXPECT_EQ(Clipboard(), "10");
    w->SetMark({10, CopyLimit, 0});
    MainFrame()->Command(CM_COPY);
    EXPECT_EQ(Clipboard().size(), 3 * CopyLimit - 1);
    // Still the one message from the refusal: neither of the last two copies added any.
    EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(CopyCommandTest, AFileShortenedUnderTheMarkCopiesWhatIsLeft) {
    DumpWindow* w = OpenMarked();
    // The file shrinks behind the window's back, whose state still says 64 bytes. The mark starts
    // at 28, so 40 - 28 = 12 marked bytes are left.
    Truncate(w->State().FileName, 40);
    MainFrame()->Command(CM_COPY);
    EXPECT_EQ(Clipboard(), "43 61 66 E9 20 01 0D 0A 00 81 B0 FF");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "The file ends inside the mark: 12 of the 20 marked bytes were "
                                "copied.");
    EXPECT_EQ(Messages[0].Kind, MessageKind::Info);
    // The window takes the new size on its next paint.
    ASSERT_TRUE(WaitFor([w] { return w->State().FileSize == 40; }));
    // The mark still reaches past the new end, so this copy reports a short file too. Its second
    // line has 8 of 16 bytes, and both the hex and the character column are padded to full width.
    MainFrame()->Command(CM_COPYDUMP);
    EXPECT_EQ(Clipboard(),
              "16: 61 61 61 61 61 61 61 61 61 61 61 61 43 61 66 E9   aaaaaaaaaaaaCafé\n"
              "32: 20 01 0D 0A 00 81 B0 FF                            .....°ÿ        \n");
    // Now the file ends before the mark starts at 28, so no marked byte can be read and the
    // clipboard must keep its text.
    Truncate(w->State().FileName, 20);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    MainFrame()->Command(CM_COPYTEXT);
    EXPECT_EQ(Clipboard(), "before");
    // One message from each of the three copies.
    ASSERT_EQ(Messages.size(), 3u);
    EXPECT_EQ(Messages[2].Text, "The marked bytes are no longer in the file; nothing was copied.");
}
