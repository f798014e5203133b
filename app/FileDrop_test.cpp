/*
 * Sends drag and drop events straight to the program's windows, as a drag from a file manager
 * would cause them, and checks which dump windows open and what is refused. Drop plays the drag
 * source and returns the action the target settled on. Dump windows and messages come after the
 * drop has returned, so the tests wait for them with WaitFor before looking. A disabled frame or a
 * dialog on top delays that later part, not the acceptance of the drop.
 */
#include "app/DumpFrame.h"
#include "platform/MessageBox.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMimeData>
#include <QWindow>
#include <filesystem>
#include <functional>

namespace {

using FileDropTest = AppFixture;

// Drags the addresses over the frame's window and drops them, as a file manager does;
// whether the frame took the drag, and the action it chose.
Qt::DropAction Drop(const QList<QUrl>& urls, QWindow* target = MainFrame()->windowHandle()) {
    // The events carry a pointer to this local object. That works because sendEvent returns after
    // the handlers have run, so data outlives both events.
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = MainFrame()->rect().center();
    // Both copy and move are offered, so a result of CopyAction is the frame's choice and not the
    // only action left to it.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A drag source sends no drop to a window that refused the drag, so the helper stops here too.
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// fromLocalFile takes the string as a path, so a '#' stays part of the name instead of starting a
// URL fragment.
QUrl Local(const std::string& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path));
}

} // namespace

TEST_F(FileDropTest, DroppedFilesOpenInTheirOrderAndStayWhereTheyAre) {
    // A space and a '#' are characters that a URL has to escape; both names must come through
    // unchanged.
    const std::string a = Dir.Write("a b.bin", "aaaa"), b = Dir.Write("b#1", "bbbb");
    EXPECT_EQ(Drop({Local(b), Local(a)}), Qt::CopyAction);
    ASSERT_TRUE(WaitFor([] { return MainFrame()->DumpWindowCount() == 2; }));
    const std::vector<DumpWindow*> windows = MainFrame()->DumpWindows();
    EXPECT_EQ(windows[0]->State().FileName, b);
    EXPECT_EQ(windows[1]->State().FileName, a);
    // The newest entry comes first: b was dropped and opened first, then a, so the list reads a,
    // b.
    EXPECT_EQ(MainFrame()->Recent().Entries(), (std::vector<std::string>{a, b}));
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(std::filesystem::exists(a));
}

// During a long operation, which disables the frame, or under a dialog, which blocks it,
// a drop on any of the program's windows is taken, and its files open once the frame is
// free again, as a handed-over file does.
TEST_F(FileDropTest, AFileDroppedWhileTheFrameIsBusyOpensOnceItIsFree) {
    const std::string a = Dir.Write("a", "aaaa");
    QDialog dialog(MainFrame());
    dialog.setWindowModality(Qt::ApplicationModal);
    const struct {
        const char* Name;
        std::function<QWindow*()> Busy;
        std::function<void()> Free;
    } ways[] = {
        {"a long operation",
         [] {
             // The drop goes to the frame's own window here, and to the dialog's window in the
             // other case.
             MainFrame()->setEnabled(false);
             return MainFrame()->windowHandle();
         },
         [] {
             MainFrame()->setEnabled(true);
         }},
        {"a dialog",
         [&dialog] {
             // show returns at once, unlike exec, so the test goes on under the modal dialog. It
             // also creates the native window, without which windowHandle would be null.
             dialog.show();
             return dialog.windowHandle();
         },
         [&dialog] {
             dialog.close();
         }},
    };
    // What is refused is said once the frame is free too, not in the middle of the
    // operation.
    const QUrl web(QStringLiteral("https://example.org/x.bin"));
    // Windows stay open between rounds: the first round expects 0 and then 1, the second 1 and
    // then 2, although the same file is dropped.
    int count = 0;
    for (const auto& way : ways) {
        Messages.clear();
        // Busy runs while the arguments are evaluated, so the frame is already blocked when the
        // drag enters.
        EXPECT_EQ(Drop({Local(a), web}, way.Busy()), Qt::CopyAction) << way.Name;
        // Delivers what the drop has posted, so a file opened too early would show in the count
        // below.
        FlushPosted();
        EXPECT_EQ(MainFrame()->DumpWindowCount(), count) << way.Name;
        EXPECT_TRUE(Messages.empty()) << way.Name;
        way.Free();
        ++count;
        ASSERT_TRUE(WaitFor([count] { return MainFrame()->DumpWindowCount() == count; }))
            << way.Name;
        EXPECT_EQ(MainFrame()->DumpWindows().back()->State().FileName, a);
        ASSERT_TRUE(WaitFor([this] { return !Messages.empty(); })) << way.Name;
        EXPECT_TRUE(Messages[0].Text.contains(web.toDisplayString())) << way.Name;
    }
}

TEST_F(FileDropTest, FoldersAndAddressesElsewhereAreRefusedByName) {
    const std::string file = Dir.Write("file", "data");
    std::filesystem::create_directory(Dir.File("folder"));
    const QUrl web(QStringLiteral("https://example.org/x.bin"));
    // The scheme is file, but the address names another host, so testing the scheme alone would
    // not refuse it.
    const QUrl remote(QStringLiteral("file://otherhost/srv/x.bin"));
    EXPECT_EQ(Drop({Local(Dir.File("folder")), web, Local(file), remote}), Qt::CopyAction);
    ASSERT_TRUE(WaitFor([this] { return !Messages.empty(); }));
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 1);
    EXPECT_EQ(MainFrame()->DumpWindows()[0]->State().FileName, file);
    ASSERT_EQ(Messages.size(), 1u);
    const QString& text = Messages[0].Text;
    EXPECT_TRUE(text.contains(QString::fromStdString(ShortenPath(Dir.File("folder"), 60))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(web.toDisplayString())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("//otherhost/srv/x.bin"))) << text.toStdString();
    // The remote address follows this file in the drop, so if the opened file were listed as
    // refused, a line break would come after its name.
    EXPECT_FALSE(text.contains(QStringLiteral("/file\n"))) << text.toStdString();
    EXPECT_EQ(Messages[0].Caption, "Hexlark: File Open Error");
    EXPECT_EQ(Messages[0].Kind, MessageKind::Warning);
    EXPECT_TRUE(Messages[0].Beeped);
}

TEST_F(FileDropTest, ManyRefusedAreCountedAndADropWithoutAddressesIsNotTaken) {
    QList<QUrl> urls;
    for (int i = 0; i < 12; ++i)
        urls.push_back(QUrl(QStringLiteral("https://example.org/%1").arg(i)));
    Drop(urls);
    ASSERT_TRUE(WaitFor([this] { return !Messages.empty(); }));
    // Twelve addresses numbered 0 to 11 are refused: 0 to 7 are named, and the other 12 - 8 = 4
    // are counted.
    EXPECT_TRUE(Messages[0].Text.endsWith(QStringLiteral("https://example.org/7\nand 4 more")))
        << Messages[0].Text.toStdString();
    // The text looks like a path but is not a URL list, so the drag itself is refused and no drop
    // would follow.
    QMimeData text;
    text.setText(QStringLiteral("/etc/passwd"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(MainFrame(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}
