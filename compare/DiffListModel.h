#pragma once
// The rows of the Differences window: one per run of the comparison.

#include "core/Helpers.h"
#include "widgets/ResultRows.h"

#include <string>

class DiffScan;
struct DiffRun;
class ViewOptions;

// A run is known again after a new comparison by its line as hexlark-cli diff writes it.
class DiffListModel : public ResultRows<std::string> {
public:
    enum Column { RunColumn, OffsetAColumn, LengthAColumn, OffsetBColumn, LengthBColumn, Columns };

    explicit DiffListModel(const ViewOptions& options, QObject* parent = nullptr);

    // Lists the runs of this scan from now on; null lists none. The digits are those of the
    // two windows' offset columns.
    void Show(const DiffScan* scan, int digitsA, int digitsB);
    DiffRun RunAt(int row) const;

private:
    int Listed() const override;
    std::string KeyOf(int row) const override;
    QString Text(int row, int column) const override;
    QString Offset(Long offset, int digits) const;

    const ViewOptions& Options;
    const DiffScan* Scan = nullptr;
    int DigitsA = 1, DigitsB = 1;
};
