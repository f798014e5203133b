/*
 * Presents the runs of a DiffScan as table rows, building each cell from the scan when it is asked
 * for. The scan is borrowed, so its owner must call Show with another scan or null before
 * destroying it.
 */
#include "compare/DiffListModel.h"

#include "compare/DiffScan.h"
#include "view/OffsetText.h"
#include "view/ViewOptions.h"

DiffListModel::DiffListModel(const ViewOptions& options, QObject* parent)
    : ResultRows({QStringLiteral("Run"), QStringLiteral("Offset 1"), QStringLiteral("Length 1"),
                  QStringLiteral("Offset 2"), QStringLiteral("Length 2")},
                 parent),
      Options(options) {}

void DiffListModel::Show(const DiffScan* scan, int digitsA, int digitsB) {
    beginResetModel();
    // Switched inside the reset, so that views drop their old rows before they read from the new
    // scan.
    Scan = scan;
    DigitsA = digitsA;
    DigitsB = digitsB;
    Clear();
    endResetModel();
    Grow();
}

int DiffListModel::Listed() const {
    return Scan ? static_cast<int>(Scan->Count()) : 0;
}

DiffRun DiffListModel::RunAt(int row) const {
    // Needs a scan to be set and a row from 0 to Listed() - 1.
    return Scan->At(static_cast<std::size_t>(row));
}

std::string DiffListModel::KeyOf(int row) const {
    // Must match the lines DiffListWindow::Begin collects from the previous scan, or unchanged
    // runs would not be known again.
    return DiffRunLine(RunAt(row));
}

QString DiffListModel::Offset(Long offset, int digits) const {
    return QString::fromStdString(
        OffsetEntryText(offset, Options.HexOffsets, digits, Options.HexDigits.Digits));
}

QString DiffListModel::Text(int row, int column) const {
    const DiffRun run = RunAt(row);
    const bool equal = run.Outcome == CompareOutcome::Equal;
    switch (column) {
    case RunColumn:
        return equal                                    ? QStringLiteral("equal")
               : run.Outcome == CompareOutcome::Ended ? QStringLiteral("ended")
                                                        : QStringLiteral("differ");
    case OffsetAColumn: return Offset(run.A.MarkOffset, DigitsA);
    // An equal run shows its offsets but leaves both lengths blank.
    case LengthAColumn: return equal ? QString() : QString::number(run.A.MarkLength);
    case OffsetBColumn: return Offset(run.B.MarkOffset, DigitsB);
    case LengthBColumn: return equal ? QString() : QString::number(run.B.MarkLength);
    default: return {};
    }
}
