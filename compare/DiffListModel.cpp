#include "compare/DiffListModel.h"

#include "compare/DiffScan.h"
#include "view/OffsetText.h"
#include "view/ViewOptions.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

DiffListModel::DiffListModel(const ViewOptions& options, QObject* parent)
    : QAbstractTableModel(parent), Options(options) {}

void DiffListModel::Show(const DiffScan* scan, int digitsA, int digitsB) {
    beginResetModel();
    Scan = scan;
    DigitsA = digitsA;
    DigitsB = digitsB;
    Rows = 0;
    Before.clear();
    NewUntil = {};
    endResetModel();
    Grow();
}

int DiffListModel::Grow() {
    const int listed = Scan ? static_cast<int>(Scan->Count()) : 0;
    if (listed > Rows) {
        beginInsertRows({}, Rows, listed - 1);
        Rows = listed;
        endInsertRows();
    }
    return Rows;
}

void DiffListModel::FlagNewAgainst(std::vector<std::string> before,
                                   std::chrono::steady_clock::time_point until) {
    Before = std::move(before);
    NewUntil = until;
}

bool DiffListModel::IsNew(int row) const {
    if (std::chrono::steady_clock::now() >= NewUntil || row < 0 || row >= Rows)
        return false;
    return !std::binary_search(Before.begin(), Before.end(), DiffRunLine(RunAt(row)));
}

DiffRun DiffListModel::RunAt(int row) const {
    return Scan->At(static_cast<std::size_t>(row));
}

QString DiffListModel::Offset(Long offset, int digits) const {
    return QString::fromStdString(
        OffsetEntryText(offset, Options.HexOffsets, digits, Options.HexDigits.Digits));
}

int DiffListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Rows;
}

int DiffListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant DiffListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Rows)
        return {};
    const int row = index.row();
    if (role == Qt::BackgroundRole && IsNew(row))
        return QGuiApplication::palette().brush(QPalette::Highlight);
    if (role == Qt::ForegroundRole && IsNew(row))
        return QGuiApplication::palette().brush(QPalette::HighlightedText);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const DiffRun run = RunAt(row);
    const bool equal = run.Outcome == CompareOutcome::Equal;
    switch (index.column()) {
    case RunColumn:
        return equal                                    ? QStringLiteral("equal")
               : run.Outcome == CompareOutcome::Ended ? QStringLiteral("ended")
                                                        : QStringLiteral("differ");
    case OffsetAColumn: return Offset(run.A.MarkOffset, DigitsA);
    case LengthAColumn: return equal ? QString() : QString::number(run.A.MarkLength);
    case OffsetBColumn: return Offset(run.B.MarkOffset, DigitsB);
    case LengthBColumn: return equal ? QString() : QString::number(run.B.MarkLength);
    default: return {};
    }
}

QVariant DiffListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case RunColumn: return QStringLiteral("Run");
    case OffsetAColumn: return QStringLiteral("Offset 1");
    case LengthAColumn: return QStringLiteral("Length 1");
    case OffsetBColumn: return QStringLiteral("Offset 2");
    case LengthBColumn: return QStringLiteral("Length 2");
    default: return {};
    }
}
