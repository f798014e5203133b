#pragma once
// The rows of the Differences window: one per run of the comparison, made only as the view
// asks for them.

#include "core/Helpers.h"

#include <QAbstractTableModel>
#include <chrono>
#include <vector>

class DiffScan;
struct DiffRun;
class ViewOptions;

class DiffListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { RunColumn, OffsetAColumn, LengthAColumn, OffsetBColumn, LengthBColumn, Columns };

    explicit DiffListModel(const ViewOptions& options, QObject* parent = nullptr);

    // Lists the runs of this scan from now on; null lists none. The digits are those of the
    // two windows' offset columns.
    void Show(const DiffScan* scan, int digitsA, int digitsB);
    // Adds the rows the scan has found since; returns how many are listed.
    int Grow();
    // From now on, runs not among these (as "differ a b" lines, sorted) are new, and are
    // flagged until the time given.
    void FlagNewAgainst(std::vector<std::string> before, std::chrono::steady_clock::time_point until);
    bool IsNew(int row) const;
    DiffRun RunAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString Offset(Long offset, int digits) const;

    const ViewOptions& Options;
    const DiffScan* Scan = nullptr;
    int DigitsA = 1, DigitsB = 1;
    int Rows = 0;
    std::vector<std::string> Before;
    std::chrono::steady_clock::time_point NewUntil{};
};
