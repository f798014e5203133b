/*
 * Presents a parsed tree to Qt views and makes rows only where they are asked for. Items[0] stands
 * for the root, and an index carries the item number of its parent, so a row gets an item of its
 * own only when it is opened. Fetch fills an item's rows, evaluating instances on the way, and
 * LoadMore adds pages to an array. IndexOf and IndexOfPath walk down from the root and open each
 * level through the same two methods. Item numbers stay valid until SetTree clears them, because
 * items are only appended.
 */
#include "structure/StructureModel.h"

#include "structure/StructureText.h"
#include "view/OffsetText.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <algorithm>

using namespace kaitai;

namespace {

// Where the name and the row numbers of a path part end.
struct PathPart {
    std::string Name; // empty for an element
    std::uint64_t Element = 0;
};

// "a.b[3][1].c" as its parts; false for a text Tree::Path does not write.
bool SplitPath(const std::string& path, std::vector<PathPart>& parts) {
    std::size_t at = 0;
    while (at < path.size()) {
        if (path[at] == '[') {
            // An unclosed bracket and an empty "[]" are both refused.
            const std::size_t close = path.find(']', at);
            if (close == std::string::npos || close == at + 1)
                return false;
            PathPart part;
            for (std::size_t i = at + 1; i < close; ++i) {
                // The bound is tested before the next digit is added, so Element stays below about
                // 10 * 2^40 and cannot overflow 64 bits.
                if (path[i] < '0' || path[i] > '9' || part.Element > (1ull << 40))
                    return false;
                part.Element = part.Element * 10 + static_cast<unsigned>(path[i] - '0');
            }
            parts.push_back(part);
            at = close + 1;
        } else {
            if (path[at] == '.')
                ++at;
            // A name runs to the next dot or bracket, or to the end of the text, where npos is cut
            // down to the size. "records[1500].width" gives records, 1500 and width.
            const std::size_t end = std::min(path.find_first_of(".[", at), path.size());
            // Catches empty names, as in "a..b" or after the last dot of "a.".
            if (end == at)
                return false;
            parts.push_back({path.substr(at, end - at)});
            at = end;
        }
    }
    return !parts.empty();
}

} // namespace

StructureModel::StructureModel(QObject* parent) : QAbstractItemModel(parent) {}

// The items and highlights hold node ids of the previous tree, so both are dropped within the
// reset. With a null tree, or a root that is not a node, Items stays empty, which the other
// methods take to mean that there are no rows.
void StructureModel::SetTree(const Tree* tree, InstanceEvaluator instance) {
    beginResetModel();
    Shown = tree;
    Instance = std::move(instance);
    Items.clear();
    Highlighted.clear();
    if (Shown && IsNode(Shown->Root)) {
        Items.emplace_back().Node = Shown->Root;
        // The first level shows at once, made within the reset.
        Fetch(0, {}, false);
    }
    endResetModel();
}

// Digits is a std::string, so the table is copied up to its terminator and the caller's array need
// not outlive the call. No signal is emitted; data() uses the new settings the next time it is
// asked.
void StructureModel::SetOffsets(bool hex, int digits, const char* hexDigits) {
    HexOffsets = hex;
    OffsetDigits = digits;
    Digits = hexDigits;
}

void StructureModel::HighlightUntil(std::vector<NodeId> nodes, std::chrono::steady_clock::time_point until) {
    // A node that is already highlighted takes the new time, even when it is the earlier one.
    for (NodeId id : nodes)
        Highlighted[id] = until;
}

std::optional<std::chrono::steady_clock::time_point> StructureModel::ExpireHighlights(
    std::chrono::steady_clock::time_point now) {
    std::optional<std::chrono::steady_clock::time_point> next;
    for (auto it = Highlighted.begin(); it != Highlighted.end();) {
        // A highlight ending exactly at now counts as over, so the time returned is always later
        // than now.
        if (it->second <= now) {
            it = Highlighted.erase(it);
        } else {
            next = next ? std::min(*next, it->second) : it->second;
            ++it;
        }
    }
    return next;
}

// An invalid index means the root, item 0, and -1 means that the row has never been opened or that
// there is no tree. Only the row is looked up, so each column of a row leads to the same item.
int StructureModel::ItemOf(const QModelIndex& index) const {
    if (Items.empty())
        return -1;
    if (!index.isValid())
        return 0;
    const Item& parent = Items[static_cast<std::size_t>(index.internalId())];
    const auto it = parent.Kids.find(index.row());
    return it == parent.Kids.end() ? -1 : it->second;
}

int StructureModel::MakeItem(const QModelIndex& index) {
    if (const int made = ItemOf(index); made >= 0)
        return made;
    const int parent = static_cast<int>(index.internalId());
    Item item;
    item.Node = ChildNode(Items[static_cast<std::size_t>(parent)], index.row());
    item.Parent = parent;
    item.Row = index.row();
    // push_back may move the whole vector, so no reference to the parent's item is held across it;
    // the parent is found again by number below.
    Items.push_back(std::move(item));
    const int id = static_cast<int>(Items.size() - 1);
    Items[static_cast<std::size_t>(parent)].Kids[index.row()] = id;
    return id;
}

// An array's row is its element's number, and the row at Made, which loads more, gives NotRead. An
// object's row goes through Slots, since slots without a node have no row: with Slots {0, 1, 2,
// 4}, row 3 is slot 4.
NodeId StructureModel::ChildNode(const Item& item, int row) const {
    if (row < 0)
        return NotRead;
    const auto children = Shown->ChildrenOf(item.Node);
    if ((*Shown)[item.Node].Kind == NodeKind::List)
        return static_cast<std::uint32_t>(row) < item.Made ? children[static_cast<std::size_t>(row)] : NotRead;
    return static_cast<std::size_t>(row) < item.Slots.size() ? children[item.Slots[static_cast<std::size_t>(row)]]
                                                             : NotRead;
}

bool StructureModel::NodeHasChildren(NodeId id) const {
    if (!Shown || !IsNode(id))
        return false;
    const Node& n = (*Shown)[id];
    if (n.Kind == NodeKind::List)
        return !Shown->ChildrenOf(id).empty();
    if (n.Kind != NodeKind::Object)
        return false;
    // Instances count: they are evaluated when the object is opened.
    const Object& o = Shown->ObjectOf(id);
    // Answered without evaluating anything, so an object whose instances all prove absent still
    // claims children and opens to nothing.
    if (!o.Type->Instances.empty())
        return true;
    for (NodeId child : Shown->ChildrenOf(id))
        if (IsNode(child))
            return true;
    return false;
}

// Makes the rows of an item once; later calls return at the Fetched test. An array gets its first
// page, an object one row for each slot that holds a node. Other kinds are marked as fetched and
// stay without rows.
void StructureModel::Fetch(int item, const QModelIndex& index, bool announce) {
    if (Items[static_cast<std::size_t>(item)].Fetched)
        return;
    const NodeId node = Items[static_cast<std::size_t>(item)].Node;
    const Node& n = (*Shown)[node];
    if (n.Kind == NodeKind::List) {
        const std::uint64_t count = Shown->ChildrenOf(node).size();
        const auto made = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, StructurePage));
        Item& it = Items[static_cast<std::size_t>(item)];
        it.Fetched = true;
        // beginInsertRows needs at least one row, so an empty array leaves before any signal.
        if (made == 0)
            return;
        // The last row number includes the loading row when elements remain: 2500 elements give
        // rows 0 to 1000, that is 1000 elements and the loading row, while 3 elements give rows 0
        // to 2.
        if (announce)
            beginInsertRows(index, 0, static_cast<int>(made) - (made < count ? 0 : 1));
        it.Made = made;
        it.More = made < count;
        if (announce)
            endInsertRows();
        return;
    }
    std::vector<std::uint32_t> rows;
    if (n.Kind == NodeKind::Object) {
        const std::size_t seq = Shown->ObjectOf(node).Type->Seq.size();
        const std::size_t count = Shown->ChildrenOf(node).size();
        for (std::size_t s = 0; s < count; ++s) {
            // Slots below seq are fields and those from seq on are instances, so with 4 fields
            // slot 4 is instance 0. Only NotRead is evaluated; a slot already read or skipped
            // keeps its state. The children are asked for again on each pass because an evaluation
            // may have moved them.
            NodeId child = Shown->ChildrenOf(node)[s];
            // An instance is evaluated as its row is made; the evaluation may grow the tree.
            if (child == NotRead && s >= seq && Instance)
                child = Instance(node, s - seq);
            if (IsNode(child))
                rows.push_back(static_cast<std::uint32_t>(s));
        }
    }
    Item& it = Items[static_cast<std::size_t>(item)];
    it.Fetched = true;
    if (rows.empty())
        return;
    // rowCount reads Slots, so the new rows are stored only after beginInsertRows, while the views
    // still count the old ones.
    if (announce)
        beginInsertRows(index, 0, static_cast<int>(rows.size()) - 1);
    Items[static_cast<std::size_t>(item)].Slots = std::move(rows);
    if (announce)
        endInsertRows();
}

QModelIndex StructureModel::IndexFor(int item) const {
    // The root has no row of its own, so item 0 becomes the invalid index that Qt uses for the top
    // level.
    if (item <= 0)
        return {};
    const Item& it = Items[static_cast<std::size_t>(item)];
    return createIndex(it.Row, 0, static_cast<quintptr>(it.Parent));
}

NodeId StructureModel::NodeAt(const QModelIndex& index) const {
    if (!index.isValid() || Items.empty())
        return NotRead;
    return ChildNode(Items[static_cast<std::size_t>(index.internalId())], index.row());
}

bool StructureModel::IsMoreRow(const QModelIndex& index) const {
    if (!index.isValid() || Items.empty())
        return false;
    const Item& parent = Items[static_cast<std::size_t>(index.internalId())];
    return parent.More && static_cast<std::uint32_t>(index.row()) == parent.Made;
}

// Adds up to StructurePage elements in place of, or ahead of, the loading row. With 2500 elements
// the second page goes in at rows 1000 to 1999 and pushes that row to 2000; the third removes it
// and inserts rows 2000 to 2499.
void StructureModel::LoadMore(const QModelIndex& moreRow) {
    if (!IsMoreRow(moreRow))
        return;
    const int item = static_cast<int>(moreRow.internalId());
    const Item& it = Items[static_cast<std::size_t>(item)];
    const std::uint64_t count = Shown->ChildrenOf(it.Node).size();
    const auto made = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, it.Made + std::uint64_t{StructurePage}));
    // Taken while the loading row still exists, before any rows change.
    const QModelIndex parent = moreRow.parent();
    const int first = static_cast<int>(it.Made);
    // When nothing will remain, the loading row goes first, so that the last elements can take its
    // place; each change has its own pair of signals.
    if (made >= count) {
        beginRemoveRows(parent, first, first);
        Items[static_cast<std::size_t>(item)].More = false;
        endRemoveRows();
    }
    beginInsertRows(parent, first, static_cast<int>(made) - 1);
    Items[static_cast<std::size_t>(item)].Made = made;
    endInsertRows();
}

// The item must have been fetched. In an unfetched array Made is 0 and there is no loading row, so
// the loop below could not advance.
int StructureModel::RowOfChild(int item, NodeId child) {
    const Item& it = Items[static_cast<std::size_t>(item)];
    const Node& n = (*Shown)[it.Node];
    if (n.Kind == NodeKind::List) {
        // The node's own Index saves a search through a long array; the comparison then confirms
        // that the array really holds this node there.
        const std::uint32_t element = (*Shown)[child].Index;
        if (element >= Shown->ChildrenOf(it.Node).size() || Shown->ChildrenOf(it.Node)[element] != child)
            return -1;
        // The pages up to the element are made.
        while (Items[static_cast<std::size_t>(item)].Made <= element)
            LoadMore(index(static_cast<int>(Items[static_cast<std::size_t>(item)].Made), 0, IndexFor(item)));
        return static_cast<int>(element);
    }
    const auto children = Shown->ChildrenOf(it.Node);
    for (std::size_t r = 0; r < it.Slots.size(); ++r)
        if (children[it.Slots[r]] == child)
            return static_cast<int>(r);
    return -1;
}

// Collects the node's ancestors up to the root, then goes down again, fetching each level and
// making an item for each node but the last, whose row is all that is needed. Opening a level can
// evaluate instances and load pages.
QModelIndex StructureModel::IndexOf(NodeId id) {
    if (Items.empty() || !IsNode(id) || id >= Shown->Nodes.size() || id == Shown->Root)
        return {};
    std::vector<NodeId> chain;
    for (NodeId at = id; at != Shown->Root; at = (*Shown)[at].Parent) {
        // The size test ends the climb should the parent links form a loop, since a chain cannot
        // hold more nodes than the tree.
        if (!IsNode(at) || chain.size() > Shown->Nodes.size())
            return {};
        chain.push_back(at);
    }
    int item = 0;
    QModelIndex found;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Fetch(item, found);
        const int row = RowOfChild(item, *it);
        if (row < 0)
            return {};
        found = index(row, 0, IndexFor(item));
        if (std::next(it) != chain.rend())
            item = MakeItem(found);
    }
    return found;
}

QModelIndex StructureModel::IndexOfPath(const std::string& path) {
    std::vector<PathPart> parts;
    if (Items.empty() || !SplitPath(path, parts))
        return {};
    int item = 0;
    QModelIndex found;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        Fetch(item, found);
        // These references are taken after Fetch, which may grow the tree, and are not used past
        // MakeItem, which may move Items.
        const Item& it = Items[static_cast<std::size_t>(item)];
        const Node& n = (*Shown)[it.Node];
        int row = -1;
        if (parts[p].Name.empty()) {
            // An element beyond the end is refused before any page is loaded for it.
            if (n.Kind != NodeKind::List || parts[p].Element >= Shown->ChildrenOf(it.Node).size())
                return {};
            while (Items[static_cast<std::size_t>(item)].Made <= parts[p].Element)
                LoadMore(index(static_cast<int>(Items[static_cast<std::size_t>(item)].Made), 0, IndexFor(item)));
            row = static_cast<int>(parts[p].Element);
        } else if (n.Kind == NodeKind::Object) {
            // Takes the first row whose attribute has this name. A name asked of an array, as in
            // "records.width", leaves row at -1.
            for (std::size_t r = 0; r < it.Slots.size() && row < 0; ++r) {
                const Attribute* a = (*Shown)[ChildNode(it, static_cast<int>(r))].Attr;
                if (a && a->Id == parts[p].Name)
                    row = static_cast<int>(r);
            }
        }
        if (row < 0)
            return {};
        found = index(row, 0, IndexFor(item));
        if (p + 1 < parts.size())
            item = MakeItem(found);
    }
    return found;
}

QModelIndex StructureModel::index(int row, int column, const QModelIndex& parent) const {
    const int item = ItemOf(parent);
    // The range test uses rowCount, so an index exists only for rows already made, never for
    // children of an unopened row.
    if (item < 0 || row < 0 || column < 0 || column >= StructureColumn::Count || row >= rowCount(parent))
        return {};
    return createIndex(row, column, static_cast<quintptr>(item));
}

QModelIndex StructureModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    // The internal id is already the parent's item, whose own row and parent IndexFor turns into
    // an index.
    return IndexFor(static_cast<int>(child.internalId()));
}

// Gives the rows made so far, not those the tree could supply: 0 for an unopened row, and one more
// than Made while an array has a loading row.
int StructureModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    const int item = ItemOf(parent);
    if (item < 0)
        return 0;
    const Item& it = Items[static_cast<std::size_t>(item)];
    if ((*Shown)[it.Node].Kind == NodeKind::List)
        return static_cast<int>(it.Made) + (it.More ? 1 : 0);
    return static_cast<int>(it.Slots.size());
}

int StructureModel::columnCount(const QModelIndex&) const {
    return StructureColumn::Count;
}

bool StructureModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return !Items.empty();
    if (parent.column() > 0)
        return false;
    return NodeHasChildren(NodeAt(parent));
}

// True once per row with children: before it has an item, or while its item is unfetched. Further
// pages of an array are not announced here, so a view does not load them by itself; they come
// through LoadMore.
bool StructureModel::canFetchMore(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return false;
    const int item = ItemOf(parent);
    if (item >= 0)
        return !Items[static_cast<std::size_t>(item)].Fetched;
    return parent.isValid() && NodeHasChildren(NodeAt(parent));
}

void StructureModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    // The row gets its item first, because Fetch works on item numbers; the index serves only for
    // the insert signals.
    Fetch(parent.isValid() ? MakeItem(parent.siblingAtColumn(0)) : 0, parent.siblingAtColumn(0));
}

QVariant StructureModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !Shown)
        return {};
    // This must come before the node lookup, which gives NotRead for the loading row and would
    // leave it blank.
    if (IsMoreRow(index)) {
        if (role != Qt::DisplayRole || index.column() != StructureColumn::Name)
            return {};
        const Item& it = Items[static_cast<std::size_t>(index.internalId())];
        const std::uint64_t count = Shown->ChildrenOf(it.Node).size();
        // The last page may be short: with 2000 of 2500 made, the text offers min(1000, 500) =
        // 500.
        return tr("Load the next %1 (%2 of %3 shown)")
            .arg(std::min<std::uint64_t>(StructurePage, count - it.Made))
            .arg(it.Made)
            .arg(count);
    }
    const NodeId id = NodeAt(index);
    if (!IsNode(id))
        return {};
    const Node& n = (*Shown)[id];
    // Values and errors have no bytes of their own; an error stands at where it was found.
    const bool bytes = n.Kind != NodeKind::Value;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        switch (index.column()) {
        case StructureColumn::Name: return QString::fromStdString(Shown->Name(id));
        case StructureColumn::Value: return QString::fromStdString(NodeValueText(*Shown, id, Digits.c_str()));
        case StructureColumn::Offset:
            if (!bytes)
                return {};
            return QString::fromStdString(OffsetEntryText(n.Start, HexOffsets, OffsetDigits, Digits.c_str()));
        case StructureColumn::Size:
            // An error of size 0 marks only a place, so its size stays blank while its offset is
            // shown.
            if (!bytes || (n.Kind == NodeKind::Error && n.Size == 0))
                return {};
            return QString::number(n.Size);
        }
        return {};
    case Qt::DecorationRole:
        // The style belongs to the application object, so without one there is no icon.
        if (index.column() == StructureColumn::Name && n.Kind == NodeKind::Error && qApp)
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == StructureColumn::Offset || index.column() == StructureColumn::Size)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::FontRole:
        // The time is not compared here: a highlight is drawn until ExpireHighlights erases it.
        if (Highlighted.contains(id)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        if (Highlighted.contains(id))
            return QApplication::palette().color(QPalette::Highlight).lighter(160);
        return {};
    }
    return {};
}

QVariant StructureModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case StructureColumn::Name: return tr("Name");
    case StructureColumn::Value: return tr("Value");
    case StructureColumn::Offset: return tr("Offset");
    case StructureColumn::Size: return tr("Size");
    }
    return {};
}
