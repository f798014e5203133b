#pragma once
// The rows of the Matches window: one per listed match, so a million matches are a million
// offsets and no more. Each row reads the bytes around its match from the file when it is
// first shown.

#include "core/Helpers.h"
#include "search/MatchContext.h"
#include "widgets/ResultRows.h"

#include <QHash>
#include <memory>
#include <string>

class MatchScan;
class TextDecoder;
class ViewOptions;
struct CharSet;

class MatchListModel : public ResultRows<Long> {
public:
    enum Column { OffsetColumn, HexColumn, CharsColumn, Columns };
    // The bytes shown before and after each match.
    static constexpr int Around = 8;

    explicit MatchListModel(const ViewOptions& options, QObject* parent = nullptr);

    // Lists the matches of this scan of path from now on; null lists none. offsetDigits,
    // isAnsi and decoder are the window's: its offset column's width, its character set and
    // its text encoding, if it has one.
    void Show(const MatchScan* scan, const std::string& path, int offsetDigits, bool isAnsi,
              std::shared_ptr<const TextDecoder> decoder = nullptr);

    Long OffsetAt(int row) const;
    QString OffsetText(Long offset) const;

private:
    int Listed() const override;
    Long KeyOf(int row) const override { return OffsetAt(row); }
    QString Text(int row, int column) const override;
    const MatchContext& ContextOf(int row) const;

    const ViewOptions& Options;
    const MatchScan* Scan = nullptr;
    std::string Path;
    int OffsetDigits = 1;
    const CharSet* Chars = nullptr;
    std::shared_ptr<const TextDecoder> Decoder;
    // The rows read lately; cleared as it grows, since the view shows a screenful.
    mutable QHash<int, MatchContext> Read;
};
