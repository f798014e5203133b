#pragma once
// The parsed tree of a file as an item model with the columns Name, Value, Offset and
// Size. Rows are made when their parent is opened: an object's fields, its instances
// evaluated then, and an array's elements a page at a time with a last row that loads
// the next page. The tree itself is plain data held elsewhere; the model keeps only
// which rows it has made.

#include "structure/Tree.h"

#include <QAbstractItemModel>
#include <chrono>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace StructureColumn {
enum { Name, Value, Offset, Size, Count };
}

// Elements of an array made at a time.
inline constexpr std::uint32_t StructurePage = 1000;

class StructureModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // Evaluates an instance of an object node (its index among the type's instances) and
    // gives its node, or a slot state.
    using InstanceEvaluator = std::function<kaitai::NodeId(kaitai::NodeId object, std::size_t index)>;

    explicit StructureModel(QObject* parent = nullptr);

    // Shows a tree, which must outlive the model's use of it; null shows nothing. The
    // root's fields are the top-level rows.
    void SetTree(const kaitai::Tree* tree, InstanceEvaluator instance);
    const kaitai::Tree* GetTree() const { return Shown; }
    // How offsets are written: the dump window's radix, digits and digit table.
    void SetOffsets(bool hex, int digits, const char* hexDigits);
    // Fields to draw as changed until the time given.
    void HighlightUntil(std::vector<kaitai::NodeId> nodes, std::chrono::steady_clock::time_point until);
    // Drops the highlights whose time has passed; when the next one ends, if any.
    std::optional<std::chrono::steady_clock::time_point> ExpireHighlights(
        std::chrono::steady_clock::time_point now);

    // The node of a row; NotRead for the row that loads more.
    kaitai::NodeId NodeAt(const QModelIndex& index) const;
    bool IsMoreRow(const QModelIndex& index) const;
    // Makes the next page of the array whose last row this is.
    void LoadMore(const QModelIndex& moreRow);
    // The row of a node, making the rows above it; invalid when the tree has none.
    QModelIndex IndexOf(kaitai::NodeId id);
    // The row of a path as Tree::Path writes it ("chunks[3].body"); invalid when the tree
    // has no such field.
    QModelIndex IndexOfPath(const std::string& path);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // A node whose rows have been asked for. An index's internal id is its parent's item.
    struct Item {
        kaitai::NodeId Node = kaitai::NotRead;
        int Parent = -1;
        int Row = 0;
        bool Fetched = false;
        std::vector<std::uint32_t> Slots; // an object's: the slot of each row
        std::uint32_t Made = 0;           // an array's: the elements made
        bool More = false;                // an array's: a last row loads more
        std::unordered_map<int, int> Kids; // row to item, for the rows asked about
    };

    int ItemOf(const QModelIndex& index) const; // -1 when it has none yet
    int MakeItem(const QModelIndex& index);
    kaitai::NodeId ChildNode(const Item& item, int row) const;
    bool NodeHasChildren(kaitai::NodeId id) const;
    // Makes an item's rows; announce is false within a reset.
    void Fetch(int item, const QModelIndex& index, bool announce = true);
    QModelIndex IndexFor(int item) const;
    // The row of a child node in a fetched item; -1 when it has none.
    int RowOfChild(int item, kaitai::NodeId child);

    const kaitai::Tree* Shown = nullptr;
    InstanceEvaluator Instance;
    std::vector<Item> Items;
    bool HexOffsets = false;
    int OffsetDigits = 8;
    std::string Digits = "0123456789ABCDEF";
    std::unordered_map<kaitai::NodeId, std::chrono::steady_clock::time_point> Highlighted;
};
