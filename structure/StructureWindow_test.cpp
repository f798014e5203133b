// The Structure window as a user has it: opened from the Edit menu on a real file read by
// a format of the tests' own, following marks both ways and the file as it changes.
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "structure/StructureModel.h"
#include "structure/StructureWindow.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>

namespace {

// A magic, then chunks of a kind, a length and a body, to the end of the file.
const char* Chunky = R"(meta:
  id: chunky
  title: Chunky test format
  file-extension: chk
  endian: le
seq:
  - id: magic
    contents: [0x43, 0x48, 0x4b, 0x21]
  - id: chunks
    type: chunk
    repeat: eos
types:
  chunk:
    seq:
      - id: kind
        type: u1
      - id: len
        type: u1
      - id: body
        size: len
)";

std::string Chunk(char kind, const std::string& body) {
    return std::string(1, kind) + static_cast<char>(body.size()) + body;
}

class StructureTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        std::filesystem::create_directories(Dir.File("formats"));
        Dir.Write("formats/chunky.ksy", Chunky);
        File = Dir.Write("data.chk", "CHK!" + Chunk(1, "abcd") + Chunk(2, "xy"));
        Window = Open(File);
        MainFrame()->Command(CM_STRUCTURE);
        View = MainFrame()->Structure();
        ASSERT_TRUE(View);
        View->AddFolder(QString::fromStdString(Dir.File("formats")));
        ASSERT_TRUE(Parsed());
    }
    // Waits until the window has shown a parse and none is running.
    bool Parsed() {
        return WaitFor([&] { return View->Idle() && View->Model()->GetTree(); });
    }
    QModelIndex Row(const std::string& path) { return View->Model()->IndexOfPath(path); }
    std::string CurrentPath() {
        const kaitai::NodeId id = View->Model()->NodeAt(View->View()->currentIndex());
        return kaitai::IsNode(id) ? View->Model()->GetTree()->Path(id) : "";
    }
    void Click(const QModelIndex& row) {
        QTreeView* tree = View->View();
        tree->scrollTo(row);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(row).center());
    }

    std::string File;
    DumpWindow* Window = nullptr;
    QPointer<StructureWindow> View;
};

} // namespace

TEST_F(StructureTest, AToolWindowChoosingTheFormatByTheExtension) {
    EXPECT_EQ(View->windowTitle(), "Structure");
    EXPECT_EQ(View->parentWidget(), MainFrame());
    EXPECT_TRUE(View->isVisible());
    EXPECT_EQ(View->Formats()->currentText(), "Chunky test format");
    EXPECT_TRUE(View->Status().contains("chosen by the file's extension")) << View->Status().toStdString();
    StructureModel* m = View->Model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->data(m->index(1, StructureColumn::Value)).toString(), "2 elements");
    EXPECT_NE(ReadProfile().find("FormatFolders=" + Dir.File("formats")), std::string::npos);
    MainFrame()->Command(CM_STRUCTURE);
    EXPECT_EQ(MainFrame()->Structure(), View.data()) << "brought up, not opened twice";
}

TEST_F(StructureTest, AClickOnAFieldMarksItsBytesAndAMarkSelectsItsField) {
    const QModelIndex body = Row("chunks[0].body");
    ASSERT_TRUE(body.isValid());
    Click(body);
    EXPECT_EQ(Window->State().MarkOffset, 6);
    EXPECT_EQ(Window->State().MarkLength, 4);
    EXPECT_EQ(CurrentPath(), "chunks[0].body") << "its own mark leaves the selection";

    // A mark made in the dump selects the innermost field and opens its parents.
    Window->SetMark({11, 1, 0});
    Window->ShowMark(false);
    ASSERT_TRUE(WaitFor([&] { return CurrentPath() == "chunks[1].len"; })) << CurrentPath();
    EXPECT_TRUE(View->View()->isExpanded(Row("chunks[1]")));
    EXPECT_TRUE(View->View()->isExpanded(Row("chunks")));

    // Enter does what the click does.
    View->View()->setCurrentIndex(Row("chunks[1].body"));
    QTest::keyClick(View->View(), Qt::Key_Return);
    EXPECT_EQ(Window->State().MarkOffset, 12);
    EXPECT_EQ(Window->State().MarkLength, 2);
}

// A window opened while the Structure window is open is followed before its file is read:
// its tree comes once the file is there.
TEST_F(StructureTest, AWindowOpenedAfterwardsIsReadToo) {
    Open(Dir.Write("other.chk", "CHK!" + Chunk(1, "a") + Chunk(2, "b") + Chunk(3, "c")));
    ASSERT_TRUE(WaitFor([&] {
        return View->Idle() && View->Model()->GetTree() &&
               View->Model()->data(Row("chunks").siblingAtColumn(StructureColumn::Value)) == "3 elements";
    })) << View->Status().toStdString();
    EXPECT_TRUE(View->Status().contains("chosen by the file's extension")) << View->Status().toStdString();
}

TEST_F(StructureTest, AChangedFileIsReadAgainKeepingTheOpenedNodesAndTheSelection) {
    View->View()->expand(Row("chunks"));
    View->View()->expand(Row("chunks[1]"));
    View->View()->setCurrentIndex(Row("chunks[1].len"));
    Options().HighlightChanges = true;
    {
        std::ofstream out(File, std::ios::binary | std::ios::trunc);
        out << "CHK!" + Chunk(1, "abcd") + Chunk(7, "xyz") + Chunk(3, "z");
    }
    MainFrame()->RefreshAllDumps();
    ASSERT_TRUE(WaitFor([&] {
        return View->Idle() && View->Model()->rowCount(Row("chunks")) == 3;
    }));
    EXPECT_TRUE(View->View()->isExpanded(Row("chunks")));
    EXPECT_TRUE(View->View()->isExpanded(Row("chunks[1]")));
    EXPECT_EQ(CurrentPath(), "chunks[1].len");
    StructureModel* m = View->Model();
    EXPECT_TRUE(m->data(Row("chunks[1].kind"), Qt::BackgroundRole).isValid()) << "its value changed";
    EXPECT_FALSE(m->data(Row("chunks[0].kind"), Qt::BackgroundRole).isValid());
    // A parse that follows at once keeps the change drawn for its hold.
    emit Window->ChangeFound();
    ASSERT_TRUE(WaitFor([&] { return View->Idle(); }));
    EXPECT_TRUE(View->Model()->data(Row("chunks[1].kind"), Qt::BackgroundRole).isValid());
}

TEST_F(StructureTest, AFormatThatDoesNotLoadSaysWhereAndWhy) {
    const std::string bad = Dir.Write("bad.ksy", "meta:\n  id: bad\nseq:\n  - id: x\n    type: u9\n");
    View->OpenFormat(QString::fromStdString(bad));
    ASSERT_TRUE(WaitFor([&] { return !Messages.empty(); }));
    const QString text = Messages[0].Text;
    EXPECT_TRUE(text.contains(QString::fromStdString(bad))) << text.toStdString();
    EXPECT_TRUE(text.contains("Line 5, column")) << text.toStdString();
    EXPECT_TRUE(text.contains("Reason:")) << text.toStdString();
    EXPECT_EQ(Messages[0].Kind, MessageKind::Error);
    // The window goes back to the format the folders give.
    ASSERT_TRUE(Parsed());
    EXPECT_TRUE(WaitFor([&] { return View->Status().contains("Chunky"); }));
}

// An instance is read when its row is first shown, long after the parse's worker has ended:
// it reads the file then, under limits of its own.
TEST_F(StructureTest, AnInstanceShownAfterTheParseIsReadFromTheFile) {
    Dir.Write("formats/pointed.ksy", R"(meta:
  id: pointed
  file-extension: pnt
seq:
  - id: where
    type: u1
instances:
  pointed:
    pos: where
    type: u1
)");
    View->AddFolder(QString::fromStdString(Dir.File("formats")));
    Open(Dir.Write("data.pnt", std::string("\x03\x00\x00\x2a", 4)));
    ASSERT_TRUE(WaitFor([&] { return View->Idle() && Row("pointed").isValid(); }));
    StructureModel* m = View->Model();
    EXPECT_EQ(m->data(Row("pointed").siblingAtColumn(StructureColumn::Value)).toString(), "42 (0x2A)");
    EXPECT_EQ(m->data(Row("pointed").siblingAtColumn(StructureColumn::Offset)).toString(), "3");
}

// An instance shown in the tree is evaluated on the window's thread: one that would run
// for long stops at the row's budget, its row saying so, and the others still show.
TEST_F(StructureTest, AnInstanceThatWouldRunLongStopsAtItsRowsBudget) {
    const std::string slow = Dir.Write("slow.ksy", R"(meta:
  id: slow
  endian: le
seq:
  - id: magic
    type: u4
instances:
  endless:
    pos: 0
    type: nothing
    repeat: expr
    repeat-expr: 4000000000
  first:
    pos: 0
    type: u1
types:
  nothing: {}
)");
    View->OpenFormat(QString::fromStdString(slow));
    ASSERT_TRUE(WaitFor([&] { return View->Idle() && View->Status().startsWith("slow"); }))
        << View->Status().toStdString();
    StructureModel* m = View->Model();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_TRUE(m->data(Row("endless").siblingAtColumn(StructureColumn::Value)).toString().contains(
        "the evaluation was stopped"))
        << m->data(Row("endless").siblingAtColumn(StructureColumn::Value)).toString().toStdString();
    EXPECT_FALSE(m->data(Row("endless"), Qt::DecorationRole).isNull()) << "an error's icon";
    EXPECT_TRUE(m->data(Row("first").siblingAtColumn(StructureColumn::Value)).toString().startsWith("67"));
    EXPECT_LT(m->GetTree()->Nodes.size(), 1'100'000u);
}

// The row that loads the next page of an array loads it as it comes into view, one page
// each time, as well as on a click.
TEST_F(StructureTest, AnArrayLoadsItsNextPageAsItsLastRowComesIntoView) {
    std::string chunks;
    for (int i = 0; i < 2500; ++i)
        chunks += Chunk(1, "");
    Dir.Write("data.chk", "CHK!" + chunks);
    MainFrame()->RefreshAllDumps();
    ASSERT_TRUE(WaitFor([&] {
        return View->Idle() &&
               View->Model()->data(Row("chunks").siblingAtColumn(StructureColumn::Value)) == "2500 elements";
    }));
    StructureModel* m = View->Model();
    QTreeView* tree = View->View();
    tree->expand(Row("chunks"));
    ASSERT_EQ(m->rowCount(Row("chunks")), 1001);
    const QModelIndex more = m->index(1000, 0, Row("chunks"));
    ASSERT_TRUE(m->IsMoreRow(more));
    QApplication::processEvents();
    EXPECT_EQ(m->rowCount(Row("chunks")), 1001) << "out of view, nothing more is loaded";

    tree->scrollTo(more);
    ASSERT_TRUE(WaitFor([&] { return m->rowCount(Row("chunks")) == 2001; })) << m->rowCount(Row("chunks"));
    QApplication::processEvents();
    EXPECT_EQ(m->rowCount(Row("chunks")), 2001) << "one page, not the whole array";

    tree->scrollToBottom();
    ASSERT_TRUE(WaitFor([&] { return m->rowCount(Row("chunks")) == 2500; })) << m->rowCount(Row("chunks"));
    EXPECT_FALSE(m->IsMoreRow(m->index(2499, 0, Row("chunks"))));
    // The longer names now in view are read whole: an element's name begins two steps in.
    const int name = 2 * tree->indentation() + tree->fontMetrics().horizontalAdvance("[2499]");
    EXPECT_TRUE(WaitFor([&] { return tree->columnWidth(StructureColumn::Name) >= name; }))
        << tree->columnWidth(StructureColumn::Name) << " for " << name;
}

class StructurePlacement : public AppFixture {};

// Opened where the screen has no room beside the frame on its left, the window covers the
// end of the lines, not the offsets and first bytes whose fields it marks.
TEST_F(StructurePlacement, WithoutRoomOnTheLeftItGoesToTheScreensRightEdge) {
    Open(Dir.Write("data.bin", "abcdefgh"));
    const QRect room = MainFrame()->screen()->availableGeometry();
    MainFrame()->setGeometry(room.left() + 40, room.top() + 40, room.width() * 3 / 4, room.height() / 2);
    FlushPosted();
    MainFrame()->Command(CM_STRUCTURE);
    StructureWindow* view = MainFrame()->Structure();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    FlushPosted();
    const QRect placed = view->frameGeometry();
    const QRect frame = MainFrame()->frameGeometry();
    EXPECT_TRUE(room.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                       << placed.height();
    EXPECT_GT(placed.left(), frame.left() + frame.width() / 4) << placed.left() << " in a frame at " << frame.left();
}

// A file whose tree is large shows a first part of it at once, then the whole, keeping what
// was opened and selected in the part; what the whole adds is no change of the file, so
// nothing is highlighted.
TEST_F(StructureTest, ALargeFileShowsAFirstPartThenTheWholeWithNoChangeDrawn) {
    Options().HighlightChanges = true;
    std::string data = "CHK!";
    for (int i = 0; i < 15000; ++i)
        data += Chunk(static_cast<char>(i % 7), "ab");
    const std::string big = Dir.Write("big.chk", data);
    int shown = 0;
    QObject::connect(View.data(), &StructureWindow::Shown, [&] {
        if (shown++ == 0) {
            // The part: the first level is there, the array cut short.
            View->View()->expand(Row("chunks"));
            View->View()->setCurrentIndex(Row("chunks[2].kind"));
        }
    });
    Open(big);
    ASSERT_TRUE(WaitFor([&] { return View->Idle() && shown == 2; })) << shown << " " << View->Status().toStdString();
    StructureModel* m = View->Model();
    EXPECT_EQ(m->data(Row("chunks").siblingAtColumn(StructureColumn::Value)).toString(), "15000 elements");
    EXPECT_TRUE(View->Status().contains("chosen by the file's extension")) << View->Status().toStdString();
    EXPECT_TRUE(View->View()->isExpanded(Row("chunks")));
    EXPECT_EQ(CurrentPath(), "chunks[2].kind");
    EXPECT_FALSE(m->data(Row("chunks"), Qt::BackgroundRole).isValid());
}
