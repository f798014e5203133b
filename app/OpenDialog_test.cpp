/*
 * Drives the Open dialog over a small folder tree on disk, by typing, clicking, keys and emitted
 * signals, and checks the lists, the info text, the result and the path handed back. The dialog
 * changes the process's current directory as it moves between folders, so the fixture enters the
 * data folder before each test and restores the old directory afterwards. Relative names typed in
 * a test therefore depend on where the previous step left the dialog. Messages and Beeps, which
 * come from AppFixture, show what the user was told.
 */
#include "app/DirectoryListing.h"
#include "app/DumpFrame.h"
#include "app/OpenDialog.h"
#include "app/OpenDialogTable.h"
#include "platform/MessageBox.h"
#include "tests/AppFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class OpenDialogTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Taken before the chdir below, since TearDown has to return to the directory the test
        // program was in.
        Saved = QDir::currentPath();
        std::filesystem::create_directories(Dir.File("data/sub"));
        Dir.Write("data/one.bin", "1");
        // The content is 12 characters long and one.bin holds 1, which gives the info text both
        // its plural and its singular form.
        Dir.Write("data/noext", "twelve bytes");
        Dir.Write("data/notes.txt", "text");
        Dir.Write("data/sub/deep.bin", "deep");
        ASSERT_EQ(chdir(Dir.File("data").c_str()), 0);
    }
    void TearDown() override {
        // Leaves the test folder before the base class tears down, so the process is not left
        // standing in it.
        QDir::setCurrent(Saved);
        AppFixture::TearDown();
    }

    // Types into the name field and presses OK; true when the dialog accepted.
    bool TypeAndOk(OpenDialog& d, const QString& text) {
        // Replaces the whole field, and the change notification updates the dialog just as typing
        // would.
        d.SetItemText(ID_FNAME, text);
        d.ItemAs<QAbstractButton>(ID_OK)->click();
        return d.result() == QDialog::Accepted;
    }

    // Clicks an item of a list as the user would; twice for a double click.
    static void ClickItem(OpenDialog& d, int list, const QString& text, bool twice = false) {
        auto* l = d.ItemAs<QListWidget>(list);
        const auto found = l->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // Clicks at the item's place in the viewport, so the list finds the item itself; the list
        // has to be laid out on screen for that.
        const QPoint at = l->visualItemRect(found[0]).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
        if (twice) // a double click is a click and then the double-click event
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
    }
    static void Activate(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    // The starting pattern, and after an accepted dialog the full path of the chosen file.
    std::string Path = "*";
    QString Saved;
};

} // namespace

TEST_F(OpenDialogTest, ListsFilesAndFoldersOfTheCurrentFolder) {
    // Sorted without regard to case, the parent entry first whatever the names.
    Dir.Write("data/Zeta.bin", "");
    // '#' and '-' come before '.' in ASCII, so a plain sort would put both folders ahead of the
    // parent entry. Likewise the capital of Zeta.bin would come before the small letters.
    std::filesystem::create_directory(Dir.File("data/#hash"));
    std::filesystem::create_directory(Dir.File("data/-dash"));
    OpenDialog d(nullptr, Path, Options().Intl);
    EXPECT_EQ(d.ItemText(ID_FPATH), QString::fromStdString(Dir.File("data")));
    EXPECT_EQ(d.Items(ID_FLIST), QStringList({"noext", "notes.txt", "one.bin", "Zeta.bin"}));
    EXPECT_EQ(d.Items(ID_DLIST), QStringList({"[..]", "[#hash]", "[-dash]", "[sub]"}));
    EXPECT_EQ(d.ItemText(ID_FNAME), "*");
}

TEST_F(OpenDialogTest, TypedNamesMoveFilterOrOpen) {
    OpenDialog d(nullptr, Path, Options().Intl);
    d.show();
    // No slash is needed: a name that can be listed as a folder is entered rather than opened.
    EXPECT_FALSE(TypeAndOk(d, "sub"));
    EXPECT_EQ(d.ItemText(ID_FPATH), QString::fromStdString(Dir.File("data/sub")));
    EXPECT_EQ(d.Items(ID_FLIST), QStringList({"deep.bin"}));
    EXPECT_FALSE(TypeAndOk(d, "../"));
    EXPECT_EQ(d.ItemText(ID_FPATH), QString::fromStdString(Dir.File("data")));
    EXPECT_FALSE(TypeAndOk(d, "*.bin"));
    EXPECT_EQ(d.Items(ID_FLIST), QStringList({"one.bin"}));
    EXPECT_EQ(d.ItemText(ID_FNAME), "*.bin");
    // The filter is still "*.bin", yet a typed name opens without having to match it.
    EXPECT_TRUE(TypeAndOk(d, "noext")); // no extension is added
    EXPECT_EQ(Path, Dir.File("data/noext"));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(OpenDialogTest, OkIsGrayedWhileTheNameIsEmpty) {
    OpenDialog d(nullptr, Path, Options().Intl);
    d.SetItemText(ID_FNAME, "");
    EXPECT_FALSE(d.Item(ID_OK)->isEnabled());
    d.SetItemText(ID_FNAME, "x");
    EXPECT_TRUE(d.Item(ID_OK)->isEnabled());
}

TEST_F(OpenDialogTest, ChoosingAFileShowsItsSizeAndDoubleClickOpensIt) {
    OpenDialog d(nullptr, Path, Options().Intl);
    d.show();
    // The sorted list is noext, notes.txt, one.bin, so index 2 is the file with one byte.
    d.SetCurrentIndex(ID_FLIST, 2); // one.bin, one byte
    EXPECT_EQ(d.ItemText(ID_FNAME), "one.bin");
    EXPECT_TRUE(d.ItemText(ID_FINFO).startsWith("1 byte\n"));
    d.SetCurrentIndex(ID_FLIST, 0);
    EXPECT_TRUE(d.ItemText(ID_FINFO).startsWith("12 bytes\n"));
    auto* list = d.ItemAs<QListWidget>(ID_FLIST);
    emit list->itemDoubleClicked(list->item(0));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Path, Dir.File("data/noext"));
}

TEST_F(OpenDialogTest, BadNamesKeepTheDialogOpen) {
    const std::string locked = Dir.File("data/locked");
    std::filesystem::create_directory(locked);
    chmod(locked.c_str(), 0);
    // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would hang
    // the test here.
    mkfifo(Dir.File("data/pipe").c_str(), 0600);
    OpenDialog d(nullptr, Path, Options().Intl);
    d.show();
    EXPECT_FALSE(TypeAndOk(d, "missing.bin"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text,
              QString::fromStdString("Cannot open file '" +
                                     ShortenPath(Dir.File("data/missing.bin"), 40) + "'"));
    EXPECT_EQ(Messages[0].Caption, "Hexlark: File Open Error");
    EXPECT_TRUE(Messages[0].Beeped);
    EXPECT_FALSE(TypeAndOk(d, "pipe")); // a FIFO is refused at once
    EXPECT_EQ(Messages.size(), 2u);
    EXPECT_FALSE(TypeAndOk(d, "/no/such/folder/"));
    // Two beeps came with the two messages; the third is for the folder, which gets a beep and no
    // message.
    EXPECT_EQ(Beeps, 3);
    EXPECT_TRUE(d.isVisible());
    if (geteuid() != 0) { // root lists any folder
        EXPECT_FALSE(TypeAndOk(d, "locked/"));
        EXPECT_EQ(Beeps, 4);
        EXPECT_EQ(Messages.size(), 2u);
    }
}

TEST_F(OpenDialogTest, NamesThatAreNotUtf8OpenFromTheLists) {
    // The byte E9 on its own is not valid UTF-8, so the name cannot be recovered from the text on
    // display.
    std::filesystem::create_directory(Dir.File("data/dir\xE9"));
    Dir.Write("data/dir\xE9/caf\xE9.bin", "bytes");
    OpenDialog d(nullptr, Path, Options().Intl);
    d.show();
    auto* folders = d.ItemAs<QListWidget>(ID_DLIST);
    // Found by its beginning, because what the odd byte is shown as does not matter to the test.
    const auto found = folders->findItems("[dir", Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1);
    folders->setCurrentItem(found[0]);
    emit folders->itemDoubleClicked(found[0]);
    EXPECT_EQ(d.ItemText(ID_FPATH).toStdString(),
              QFile::decodeName(Dir.File("data/dir\xE9").c_str()).toStdString());
    auto* files = d.ItemAs<QListWidget>(ID_FLIST);
    ASSERT_EQ(files->count(), 1);
    files->setCurrentRow(0);
    // The size can be read only if the lookup used the original bytes and not the displayed text.
    EXPECT_TRUE(d.ItemText(ID_FINFO).startsWith("5 bytes\n"));
    emit files->itemDoubleClicked(files->item(0));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Path, Dir.File("data/dir\xE9/caf\xE9.bin"));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(OpenDialogTest, NamesWithWildcardCharactersOpenTypedChosenOrDoubleClicked) {
    std::filesystem::create_directory(Dir.File("data/[x]"));
    // All four names look like patterns. The last one lies in a folder whose own name has
    // brackets, so the folder list shows it as "[[x]]".
    const char* names[] = {"a*b.bin", "q?.bin", "[x].bin", "[x]/in.bin"};
    for (const char* name : names)
        Dir.Write(std::string("data/") + name, "bytes");
    for (const std::string name : names) {
        SCOPED_TRACE(name);
        const std::string full = Dir.File("data/" + name);
        for (const QString& typed : {QString::fromStdString(name), QString::fromStdString(full)}) {
            // The dialog of an earlier round may have left the process in another folder, and the
            // names here are relative to data.
            ASSERT_EQ(chdir(Dir.File("data").c_str()), 0);
            std::string path = "*";
            OpenDialog d(nullptr, path, Options().Intl);
            d.show();
            EXPECT_TRUE(TypeAndOk(d, typed));
            EXPECT_EQ(path, full);
        }
        for (const bool twice : {false, true}) {
            ASSERT_EQ(chdir(Dir.File("data").c_str()), 0);
            std::string path = "*";
            OpenDialog d(nullptr, path, Options().Intl);
            Activate(d);
            std::string folder, file;
            SplitPath(name, folder, file);
            // Of the four names only "[x]/in.bin" has a folder part, which is entered by double
            // click before the file is chosen.
            if (!folder.empty())
                ClickItem(d, ID_DLIST, QString::fromStdString("[" + folder + "]"), true);
            ClickItem(d, ID_FLIST, QString::fromStdString(file), twice);
            // After a single click the file is merely named, and OK has to open it; a double click
            // has already accepted the dialog.
            if (!twice) {
                EXPECT_TRUE(d.ItemText(ID_FINFO).startsWith("5 bytes"));
                d.ItemAs<QAbstractButton>(ID_OK)->click();
            }
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_EQ(path, full);
        }
    }
    // A folder named like a pattern is a folder; a pattern that names nothing filters.
    ASSERT_EQ(chdir(Dir.File("data").c_str()), 0);
    std::filesystem::create_directory(Dir.File("data/f*"));
    std::string path = "*";
    OpenDialog d(nullptr, path, Options().Intl);
    d.show();
    // The name exists, so its '*' is not read as a pattern and the folder is entered.
    EXPECT_FALSE(TypeAndOk(d, "f*"));
    EXPECT_EQ(d.ItemText(ID_FPATH), QString::fromStdString(Dir.File("data/f*")));
    // From inside "f*" this goes up to data, and as no file is named "q*" it filters there and
    // finds "q?.bin".
    EXPECT_FALSE(TypeAndOk(d, "../q*"));
    EXPECT_EQ(d.Items(ID_FLIST), QStringList({"q?.bin"}));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(OpenDialogTest, FocusAndHelpClicksInTheListsKeepTheTypedName) {
    OpenDialog d(nullptr, Path, Options().Intl);
    Activate(d);
    d.SetItemText(ID_FNAME, "noext");
    QWindow* window = d.windowHandle();
    for (int list : {ID_FLIST, ID_DLIST}) {
        // Tab goes from the name field to the file list and then to the folder list. Gaining the
        // focus must not count as choosing an item.
        QTest::keyClick(window, Qt::Key_Tab);
        ASSERT_TRUE(d.Item(list)->hasFocus());
        EXPECT_EQ(d.ItemText(ID_FNAME), "noext");
        auto* l = d.ItemAs<QListWidget>(list);
        QTest::mouseClick(l->viewport(), Qt::RightButton, {},
                          l->visualItemRect(l->item(0)).center());
        EXPECT_EQ(d.ItemText(ID_FNAME), "noext");
    }
    // Back in the file list, Enter opens what was typed.
    QTest::keyClick(window, Qt::Key_Backtab);
    // The focus matters for the next key: in the folder list, Enter would list a folder instead of
    // opening the typed name.
    ASSERT_TRUE(d.Item(ID_FLIST)->hasFocus());
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Path, Dir.File("data/noext"));
    // The arrow keys do choose.
    std::string again = "*";
    OpenDialog e(nullptr, again, Options().Intl);
    Activate(e);
    QTest::keyClick(e.windowHandle(), Qt::Key_Tab);
    QTest::keyClick(e.windowHandle(), Qt::Key_Down);
    // Focus makes the first row current without selecting it, so Down goes to the second row, and
    // that counts as a choice.
    EXPECT_EQ(e.ItemText(ID_FNAME), "notes.txt");
}

TEST_F(OpenDialogTest, NamesShowAsPlainText) {
    // As rich text the tags would vanish from the label, so the name is a test of plain display.
    std::filesystem::create_directory(Dir.File("data/<b>x<u>y"));
    OpenDialog d(nullptr, Path, Options().Intl);
    d.show();
    EXPECT_FALSE(TypeAndOk(d, "<b>x<u>y"));
    auto* folder = d.ItemAs<QLabel>(ID_FPATH);
    EXPECT_TRUE(folder->text().endsWith("/<b>x<u>y"));
    EXPECT_EQ(folder->textFormat(), Qt::PlainText);
    // The real message box this time.
    MessageBoxes().Show = nullptr;
    // Starts with the wrong value, so the check below passes only if the timer callback really saw
    // a box.
    Qt::TextFormat shown = Qt::RichText;
    QString text;
    // Must be queued before OK is pressed: the click does not return while the box is up, and the
    // timer fires in the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->textFormat();
        text = box->text();
        box->close();
    });
    EXPECT_FALSE(TypeAndOk(d, "<i>missing<b>"));
    EXPECT_EQ(shown, Qt::PlainText);
    EXPECT_TRUE(text.endsWith("/<i>missing<b>'"));
}

TEST_F(OpenDialogTest, TildeIsTheHomeFolder) {
    const QByteArray home = qgetenv("HOME");
    // HOME belongs to the whole process, so the old value is put back at the end of the test.
    qputenv("HOME", QByteArray::fromStdString(Dir.File("data/sub")));
    OpenDialog d(nullptr, Path, Options().Intl);
    d.show();
    EXPECT_FALSE(TypeAndOk(d, "~"));
    EXPECT_EQ(d.ItemText(ID_FPATH), QString::fromStdString(Dir.File("data/sub")));
    // Goes back up to data, where there is no deep.bin, so the next name can be found only through
    // the tilde.
    EXPECT_FALSE(TypeAndOk(d, ".."));
    EXPECT_TRUE(TypeAndOk(d, "~/deep.bin"));
    EXPECT_EQ(Path, Dir.File("data/sub/deep.bin"));
    qputenv("HOME", home);
}

TEST_F(OpenDialogTest, OpensWhereItsTableSaysWithACloseButtonOnly) {
    DumpFrame* frame = MainFrame();
    frame->move(40, 30);
    FlushPosted();
    OpenDialog d(frame, Path, Options().Intl);
    d.show();
    const QPoint client = frame->centralWidget()->mapToGlobal(QPoint(0, 0));
    // The 34 and 47 are the point given in the dialog's table, measured from the frame's client
    // area. The window system may place the window late, hence the wait.
    EXPECT_TRUE(WaitFor([&] { return d.frameGeometry().topLeft() == client + d.ToPixels(34, 47); }))
        << d.frameGeometry().topLeft().x() << "," << d.frameGeometry().topLeft().y();
    // Near the screen's edge it stays on the screen.
    frame->move(frame->screen()->availableGeometry().bottomRight() - QPoint(100, 100));
    FlushPosted();
    std::string again = "*";
    OpenDialog e(frame, again, Options().Intl);
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    EXPECT_TRUE(frame->screen()->availableGeometry().contains(e.frameGeometry()));
    const Qt::WindowFlags flags = d.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}
