/*
 * Tests the model on a small tree built in memory, with no view attached. Sample builds the tree
 * and supplies the evaluator, which writes into that same tree and counts its calls, so the tests
 * can tell when instances are evaluated. They cover the first level, paging, finding rows by node
 * and by path, highlights and the model without a tree.
 */
#include "structure/StructureModel.h"

#include "tests/StructureTrees.h"

#include <gtest/gtest.h>

using namespace kaitai;

namespace {

// A root of magic, count, an array of records and two instances; each record has a
// width. The instance "later" is read when asked; "absent" has a false `if`.
struct Sample {
    // The four fields take slots 0 to 3 and the two instances slots 4 and 5.
    std::unique_ptr<TypeDef> Root = TreeBuilder::Type("sample", {"magic", "count", "records", "note"},
                                                      {"later", "absent"});
    std::unique_ptr<TypeDef> Record = TreeBuilder::Type("record", {"width", "broken"});
    TreeBuilder B;
    NodeId RootId, Records, Later = NotRead;
    std::vector<NodeId> Widths;
    // Counts each call of the evaluator, including those that produce no row.
    int Evaluated = 0;

    // Lays out magic at 0, count at 4 and the records from 8, 4 bytes apiece, so 3 records make 20
    // bytes. Record i has the width i * 10, which lets a test recognise a record by its value.
    explicit Sample(std::uint32_t records) {
        RootId = B.AddObject(Root.get(), 0, 8 + 4 * Long{records});
        B.Int(RootId, 0, 0, 4, 0x4B534D50);
        B.Int(RootId, 1, 4, 4, records);
        Records = B.List(RootId, 2, 8, 4 * Long{records}, records);
        for (std::uint32_t i = 0; i < records; ++i) {
            const NodeId r = B.AddObject(Record.get(), 8 + 4 * Long{i}, 4, Records, i, &Root->Seq[2]);
            Widths.push_back(B.Int(r, 0, 8 + 4 * Long{i}, 4, i * 10));
            B.Set(r, 1, Skipped);
            B.Element(Records, i, r);
        }
        B.Set(RootId, 3, Skipped);
    }

    StructureModel::InstanceEvaluator Evaluator() {
        // Captures this, so the Sample must outlive the model's use of the evaluator.
        return [this](NodeId object, std::size_t index) -> NodeId {
            ++Evaluated;
            // Anything but the root's first instance is marked as skipped in its slot: "absent"
            // has index 1, so its slot is 4 + 1 = 5.
            if (object != RootId || index != 0) {
                B.Set(object, static_cast<std::uint32_t>(B.T.ObjectOf(object).Type->Seq.size() + index), Skipped);
                return Skipped;
            }
            Later = B.Error(RootId, 4, 6, "end of stream: 4 bytes wanted at 6, 2 left");
            return Later;
        };
    }
};

QString Text(const StructureModel& m, const QModelIndex& row, int column) {
    return m.data(row.siblingAtColumn(column)).toString();
}

TEST(StructureModel, TheFirstLevelIsTheRootsFieldsWithTheirInstancesEvaluated) {
    Sample s(3);
    StructureModel m;
    m.SetOffsets(true, 4, "0123456789ABCDEF");
    m.SetTree(&s.B.T, s.Evaluator());
    // A field whose `if` was false has no row; nor has the instance that evaluates so.
    ASSERT_EQ(m.rowCount(), 4);
    // Both instances were evaluated by SetTree alone, though only one of them got a row.
    EXPECT_EQ(s.Evaluated, 2);
    // The cells are in the order of StructureColumn. The 12 bytes of records are 3 * 4, and the
    // error has an offset but a blank size.
    const QString expected[][4] = {
        {"magic", "1263750480 (0x4B534D50)", "0000", "4"},
        {"count", "3", "0004", "4"},
        {"records", "3 elements", "0008", "12"},
        {"later", "end of stream: 4 bytes wanted at 6, 2 left", "0006", ""},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < StructureColumn::Count; ++c)
            EXPECT_EQ(Text(m, m.index(r, 0), c), expected[r][c]) << r << "," << c;
    EXPECT_FALSE(m.data(m.index(3, 0), Qt::DecorationRole).isNull()) << "an error shows its icon";
    EXPECT_TRUE(m.data(m.index(0, 0), Qt::DecorationRole).isNull());
    // Decimal offsets, as the dump window writes them with Offsets in Hex off.
    m.SetOffsets(false, 4, "0123456789ABCDEF");
    EXPECT_EQ(Text(m, m.index(2, 0), StructureColumn::Offset), "8");
    // Opening a record evaluates nothing more until it is opened.
    const QModelIndex records = m.index(2, 0);
    // An unopened array already says that it has children while its row count is still 0;
    // fetchMore makes the rows.
    EXPECT_TRUE(m.hasChildren(records));
    EXPECT_EQ(m.rowCount(records), 0);
    ASSERT_TRUE(m.canFetchMore(records));
    m.fetchMore(records);
    ASSERT_EQ(m.rowCount(records), 3);
    EXPECT_EQ(Text(m, m.index(1, 0, records), StructureColumn::Name), "[1]");
    EXPECT_EQ(Text(m, m.index(1, 0, records), StructureColumn::Value), "record");
    EXPECT_EQ(s.Evaluated, 2);
}

TEST(StructureModel, AnArrayShowsAPageAtATimeWithARowThatLoadsTheNext) {
    Sample s(2500);
    StructureModel m;
    m.SetTree(&s.B.T, s.Evaluator());
    // This index can be kept throughout, because pages are inserted below records and do not move
    // its own row.
    const QModelIndex records = m.index(2, 0);
    m.fetchMore(records);
    // Each count but the last includes the loading row: 1000 + 1, 2000 + 1, then 2500 elements
    // alone.
    struct Step {
        int Rows;
        QString Last;
    } steps[] = {
        {1001, "Load the next 1000 (1000 of 2500 shown)"},
        {2001, "Load the next 500 (2000 of 2500 shown)"},
        {2500, "[2499]"},
    };
    for (const Step& step : steps) {
        ASSERT_EQ(m.rowCount(records), step.Rows);
        // Fetched anew on each pass, since the last row moves as pages are added.
        const QModelIndex last = m.index(step.Rows - 1, 0, records);
        EXPECT_EQ(Text(m, last, StructureColumn::Name), step.Last);
        EXPECT_EQ(m.IsMoreRow(last), step.Rows != 2500);
        m.LoadMore(last);
    }
    EXPECT_EQ(m.rowCount(records), 2500) << "the last element's row loads nothing";
}

TEST(StructureModel, ANodeOrAPathFindsItsRowMakingTheRowsAboveIt) {
    Sample s(2500);
    StructureModel m;
    m.SetTree(&s.B.T, s.Evaluator());
    // Element 1500 lies on the second page, so the search must load 2000 elements, which with the
    // loading row make the 2001 rows expected below.
    const QModelIndex width = m.IndexOf(s.Widths[1500]);
    ASSERT_TRUE(width.isValid());
    EXPECT_EQ(m.NodeAt(width), s.Widths[1500]);
    EXPECT_EQ(Text(m, width, StructureColumn::Value), "15000 (0x3A98)");
    EXPECT_EQ(width.parent().row(), 1500);
    EXPECT_EQ(m.rowCount(width.parent().parent()), 2001) << "the pages up to it are made";
    EXPECT_EQ(s.B.T.Path(s.Widths[1500]), "records[1500].width");

    // A second model starts with only the first level made, so IndexOfPath has to open the rows
    // itself.
    StructureModel again;
    again.SetTree(&s.B.T, s.Evaluator());
    // Built after SetTree, because s.Later is NotRead until the evaluator has run. The failing
    // paths cover an element one past the end, a name asked of an array, an unknown name, a
    // skipped field, an empty path and an index that is not a number.
    struct Case {
        std::string Path;
        NodeId Node;
    } cases[] = {
        {"records[1500].width", s.Widths[1500]},
        {"records[2].width", s.Widths[2]},
        {"count", s.B.T.ChildrenOf(s.RootId)[1]},
        {"later", s.Later},
        {"records[2500].width", NotRead},
        {"records.width", NotRead},
        {"records[2].nothing", NotRead},
        {"note", NotRead},
        {"", NotRead},
        {"records[x]", NotRead},
    };
    // NodeAt gives NotRead for an invalid index, so one comparison serves found and missing paths
    // alike.
    for (const Case& c : cases)
        EXPECT_EQ(again.NodeAt(again.IndexOfPath(c.Path)), c.Node) << c.Path;
    EXPECT_FALSE(m.IndexOf(NotRead).isValid());
}

TEST(StructureModel, HighlightsLastUntilTheirTime) {
    Sample s(1);
    StructureModel m;
    m.SetTree(&s.B.T, s.Evaluator());
    // The later times are all derived from this one and passed in, so the test never waits.
    const auto now = std::chrono::steady_clock::now();
    const NodeId count = s.B.T.ChildrenOf(s.RootId)[1];
    m.HighlightUntil({count}, now + std::chrono::seconds(3));
    EXPECT_TRUE(m.data(m.index(1, 0), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::BackgroundRole).isValid());
    EXPECT_EQ(m.ExpireHighlights(now + std::chrono::seconds(1)), now + std::chrono::seconds(3));
    // The time is exactly the end of the highlight, which already counts as passed, and none is
    // left to wait for.
    EXPECT_EQ(m.ExpireHighlights(now + std::chrono::seconds(3)), std::nullopt);
    EXPECT_FALSE(m.data(m.index(1, 0), Qt::BackgroundRole).isValid());
}

TEST(StructureModel, NoTreeShowsNothing) {
    StructureModel m;
    // An empty evaluator is enough, as nothing is fetched without a tree.
    m.SetTree(nullptr, {});
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_FALSE(m.IndexOfPath("count").isValid());
}

} // namespace
