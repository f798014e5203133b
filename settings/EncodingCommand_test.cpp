// Options > Text Encoding...: the dialog's filter and selection, the choice applied to the
// active window and to the windows opened after it, kept in the profile.
#include "settings/EncodingCommand.h"

#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "settings/EncodingDialog.h"
#include "settings/EncodingDialogTable.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

namespace {

class EncodingCommandTest : public AppFixture {};

// Types into the open dialog's filter, then picks the row at index and presses OK.
void PickInDialog(const QString& filter, int row, QStringList* shown = nullptr,
                  QString* selected = nullptr) {
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<EncodingDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (selected)
            *selected = dialog->ItemAs<QListWidget>(ID_ENCLIST)->currentItem()->text();
        QTest::keyClicks(dialog->Item(ID_ENCFILTER), filter);
        if (shown)
            *shown = dialog->Items(ID_ENCLIST);
        dialog->ItemAs<QListWidget>(ID_ENCLIST)->setCurrentRow(row);
        QTest::keyClick(dialog->Item(ID_ENCFILTER), Qt::Key_Return);
    });
}

} // namespace

TEST_F(EncodingCommandTest, TheChoiceIsTheWindowsAndNewWindowsTakeItAcrossARestart) {
    DumpWindow* first = Open(Dir.Write("a", std::string("\x42\x30", 2)));
    EXPECT_EQ(first->Decoder(), nullptr) << "the font's own set without a choice";
    QStringList shown;
    QString selected;
    PickInDialog("utf-16", 0, &shown, &selected);
    MainFrame()->Command(CM_TEXTENCODING);
    EXPECT_TRUE(selected.startsWith("The font's own")) << selected.toStdString();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith("UTF-16LE"));
    EXPECT_TRUE(shown[1].startsWith("UTF-16BE"));
    ASSERT_NE(first->Decoder(), nullptr);
    EXPECT_EQ(first->Decoder()->Name(), "UTF-16LE");
    EXPECT_TRUE(first->SubWindow()->windowTitle().endsWith(" [UTF-16LE]"));
    EXPECT_FALSE(first->windowTitle().contains("UTF")) << "messages name the file alone";
    EXPECT_NE(ReadProfile().find("TextEncoding=UTF-16LE"), std::string::npos);

    DumpWindow* second = Open(Dir.Write("b", "x"));
    ASSERT_NE(second->Decoder(), nullptr);
    EXPECT_EQ(second->Decoder()->Name(), "UTF-16LE");
    // The dialog opens on the window's own encoding; choosing the font's set goes back.
    PickInDialog("font", 0, nullptr, &selected);
    MainFrame()->Command(CM_TEXTENCODING);
    EXPECT_TRUE(selected.startsWith("UTF-16LE"));
    EXPECT_EQ(second->Decoder(), nullptr);
    EXPECT_FALSE(second->SubWindow()->windowTitle().contains('['));
    ASSERT_NE(first->Decoder(), nullptr) << "only the active window changes";

    WriteProfile("[Hexlark]\nTextEncoding=SHIFT_JIS\n");
    Restart();
    DumpWindow* third = Open(Dir.Write("c", "x"));
    ASSERT_NE(third->Decoder(), nullptr);
    EXPECT_EQ(third->Decoder()->Name(), "SHIFT_JIS");
    // A name iconv does not know leaves the font's own set.
    WriteProfile("[Hexlark]\nTextEncoding=NO-SUCH-SET\n");
    Restart();
    EXPECT_EQ(Open(Dir.Write("d", "x"))->Decoder(), nullptr);
}
