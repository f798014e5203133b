#include "app/OpenDialog.h"
#include "core/ControlIds.h"
#include "tests/AppFixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class OpenDialogTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Saved = QDir::currentPath();
        std::filesystem::create_directories(Dir.File("data/sub"));
        Dir.Write("data/one.bin", "1");
        Dir.Write("data/noext", "twelve bytes");
        Dir.Write("data/notes.txt", "text");
        Dir.Write("data/sub/deep.bin", "deep");
        ASSERT_EQ(chdir(Dir.File("data").c_str()), 0);
    }
    void TearDown() override {
        QDir::setCurrent(Saved);
        AppFixture::TearDown();
    }

    // Types into the name field and presses OK; true when the dialog accepted.
    bool TypeAndOk(OpenDialog& d, const QString& text) {
        d.SetItemText(ID_FNAME, text);
        d.ItemAs<QAbstractButton>(ID_OK)->click();
        return d.result() == QDialog::Accepted;
    }

    std::string Path = "*";
    QString Saved;
};

} // namespace

TEST_F(OpenDialogTest, ListsFilesAndFoldersOfTheCurrentFolder) {
    OpenDialog d(nullptr, Path);
    EXPECT_EQ(d.ItemText(ID_FPATH), QString::fromStdString(Dir.File("data")));
    EXPECT_EQ(d.Items(ID_FLIST), QStringList({"noext", "notes.txt", "one.bin"}));
    EXPECT_EQ(d.Items(ID_DLIST), QStringList({"[..]", "[sub]"}));
    EXPECT_EQ(d.ItemText(ID_FNAME), "*");
}

TEST_F(OpenDialogTest, TypedNamesMoveFilterOrOpen) {
    OpenDialog d(nullptr, Path);
    d.show();
    EXPECT_FALSE(TypeAndOk(d, "sub"));
    EXPECT_EQ(d.ItemText(ID_FPATH), QString::fromStdString(Dir.File("data/sub")));
    EXPECT_EQ(d.Items(ID_FLIST), QStringList({"deep.bin"}));
    EXPECT_FALSE(TypeAndOk(d, "../"));
    EXPECT_EQ(d.ItemText(ID_FPATH), QString::fromStdString(Dir.File("data")));
    EXPECT_FALSE(TypeAndOk(d, "*.bin"));
    EXPECT_EQ(d.Items(ID_FLIST), QStringList({"one.bin"}));
    EXPECT_EQ(d.ItemText(ID_FNAME), "*.bin");
    EXPECT_TRUE(TypeAndOk(d, "noext")); // no extension is added
    EXPECT_EQ(Path, Dir.File("data/noext"));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(OpenDialogTest, OkIsGrayedWhileTheNameIsEmpty) {
    OpenDialog d(nullptr, Path);
    d.SetItemText(ID_FNAME, "");
    EXPECT_FALSE(d.Item(ID_OK)->isEnabled());
    d.SetItemText(ID_FNAME, "x");
    EXPECT_TRUE(d.Item(ID_OK)->isEnabled());
}

TEST_F(OpenDialogTest, ChoosingAFileShowsItsSizeAndDoubleClickOpensIt) {
    OpenDialog d(nullptr, Path);
    d.show();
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
    mkfifo(Dir.File("data/pipe").c_str(), 0600);
    OpenDialog d(nullptr, Path);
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
    EXPECT_EQ(Beeps, 3);
    EXPECT_TRUE(d.isVisible());
    if (geteuid() != 0) { // root lists any folder
        EXPECT_FALSE(TypeAndOk(d, "locked/"));
        EXPECT_EQ(Beeps, 4);
        EXPECT_EQ(Messages.size(), 2u);
    }
}

TEST_F(OpenDialogTest, NamesThatAreNotUtf8OpenFromTheLists) {
    std::filesystem::create_directory(Dir.File("data/dir\xE9"));
    Dir.Write("data/dir\xE9/caf\xE9.bin", "bytes");
    OpenDialog d(nullptr, Path);
    d.show();
    auto* folders = d.ItemAs<QListWidget>(ID_DLIST);
    const auto found = folders->findItems("[dir", Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1);
    folders->setCurrentItem(found[0]);
    emit folders->itemDoubleClicked(found[0]);
    EXPECT_EQ(d.ItemText(ID_FPATH).toStdString(),
              QFile::decodeName(Dir.File("data/dir\xE9").c_str()).toStdString());
    auto* files = d.ItemAs<QListWidget>(ID_FLIST);
    ASSERT_EQ(files->count(), 1);
    files->setCurrentRow(0);
    EXPECT_TRUE(d.ItemText(ID_FINFO).startsWith("5 bytes\n"));
    emit files->itemDoubleClicked(files->item(0));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Path, Dir.File("data/dir\xE9/caf\xE9.bin"));
    EXPECT_TRUE(Messages.empty());
}
