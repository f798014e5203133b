#include "search/MatchListModel.h"

#include "core/File.h"
#include "platform/CharSet.h"
#include "search/MatchScan.h"
#include "view/OffsetText.h"
#include "view/ViewOptions.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

namespace {

constexpr int ReadRowsKept = 512;

} // namespace

MatchListModel::MatchListModel(const ViewOptions& options, QObject* parent)
    : QAbstractTableModel(parent), Options(options) {}

void MatchListModel::Show(const MatchScan* scan, const std::string& path, int offsetDigits,
                          bool isAnsi) {
    beginResetModel();
    Scan = scan;
    Path = path;
    OffsetDigits = offsetDigits;
    Chars = &CharSetFor(isAnsi);
    Rows = 0;
    Before.clear();
    NewUntil = {};
    Read.clear();
    endResetModel();
    Grow();
}

int MatchListModel::Grow() {
    const int listed = Scan ? static_cast<int>(Scan->Matches().Listed()) : 0;
    if (listed > Rows) {
        beginInsertRows({}, Rows, listed - 1);
        Rows = listed;
        endInsertRows();
    }
    return Rows;
}

void MatchListModel::FlagNewAgainst(std::vector<Long> before,
                                    std::chrono::steady_clock::time_point until) {
    Before = std::move(before);
    NewUntil = until;
}

bool MatchListModel::IsNew(int row) const {
    if (std::chrono::steady_clock::now() >= NewUntil || row < 0 || row >= Rows)
        return false;
    return !std::binary_search(Before.begin(), Before.end(), OffsetAt(row));
}

Long MatchListModel::OffsetAt(int row) const {
    return Scan->Matches().At(static_cast<std::size_t>(row));
}

QString MatchListModel::OffsetText(Long offset) const {
    return QString::fromStdString(
        OffsetEntryText(offset, Options.HexOffsets, OffsetDigits, Options.HexDigits.Digits));
}

const MatchContext& MatchListModel::ContextOf(int row) const {
    if (const auto found = Read.constFind(row); found != Read.constEnd())
        return *found;
    if (Read.size() >= ReadRowsKept)
        Read.clear();
    MatchContext context;
    ReadOnlyFile file;
    // Read when shown, as the dump is: the file is not kept open.
    if (file.Open(Path))
        context = ReadMatchContext(file, OffsetAt(row), Scan->PatternLength(), Around);
    return *Read.insert(row, std::move(context));
}

int MatchListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Rows;
}

int MatchListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant MatchListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Rows)
        return {};
    const int row = index.row();
    if (role == Qt::BackgroundRole && IsNew(row))
        return QGuiApplication::palette().brush(QPalette::Highlight);
    if (role == Qt::ForegroundRole && IsNew(row))
        return QGuiApplication::palette().brush(QPalette::HighlightedText);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case OffsetColumn: return OffsetText(OffsetAt(row));
    case HexColumn:
        return QString::fromStdString(ContextHex(ContextOf(row), Options.HexDigits.Digits));
    case CharsColumn: return QString::fromStdString(ContextChars(ContextOf(row), *Chars));
    default: return {};
    }
}

QVariant MatchListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case OffsetColumn: return QStringLiteral("Offset");
    case HexColumn: return QStringLiteral("Bytes");
    case CharsColumn: return QStringLiteral("Characters");
    default: return {};
    }
}
