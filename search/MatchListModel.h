#pragma once
// The rows of the Matches window: one per listed match, made only as the view asks for
// them, so a million matches are a million offsets and no more. Each row reads the bytes
// around its match from the file when it is first shown.

#include "core/Helpers.h"
#include "search/MatchContext.h"

#include <QAbstractTableModel>
#include <QHash>
#include <chrono>
#include <string>
#include <vector>

class MatchScan;
class ViewOptions;
struct CharSet;

class MatchListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { OffsetColumn, HexColumn, CharsColumn, Columns };
    // The bytes shown before and after each match.
    static constexpr int Around = 8;

    explicit MatchListModel(const ViewOptions& options, QObject* parent = nullptr);

    // Lists the matches of this scan of path from now on; null lists none. offsetDigits and
    // isAnsi are the window's: its offset column's width and its character set.
    void Show(const MatchScan* scan, const std::string& path, int offsetDigits, bool isAnsi);
    // Adds the rows the scan has found since; returns how many are listed.
    int Grow();
    // From now on, rows whose offsets are not among these (ascending) are new, and are
    // flagged until hold has passed.
    void FlagNewAgainst(std::vector<Long> before, std::chrono::steady_clock::time_point until);
    bool IsNew(int row) const;

    Long OffsetAt(int row) const;
    QString OffsetText(Long offset) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const MatchContext& ContextOf(int row) const;

    const ViewOptions& Options;
    const MatchScan* Scan = nullptr;
    std::string Path;
    int OffsetDigits = 1;
    const CharSet* Chars = nullptr;
    int Rows = 0;
    std::vector<Long> Before;
    std::chrono::steady_clock::time_point NewUntil{};
    // The rows read lately; cleared as it grows, since the view shows a screenful.
    mutable QHash<int, MatchContext> Read;
};
