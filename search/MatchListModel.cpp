/*
 * Turns a scan's match offsets into table rows of offset, hex bytes and characters. Show points
 * the model at a scan, and Listed and OffsetAt then read that scan's list directly, so rows can be
 * added while its thread still runs. Text gets the bytes around a match from ContextOf. The scan
 * is not owned here: it must live until Show is given another one or null.
 */
#include "search/MatchListModel.h"

#include "core/File.h"
#include "encoding/TextDecoder.h"
#include "platform/CharSet.h"
#include "search/MatchScan.h"
#include "view/OffsetText.h"
#include "view/ViewOptions.h"

namespace {

constexpr int ReadRowsKept = 512;

} // namespace

MatchListModel::MatchListModel(const ViewOptions& options, QObject* parent)
    : ResultRows({QStringLiteral("Offset"), QStringLiteral("Bytes"), QStringLiteral("Characters")},
                 parent),
      Options(options) {}

void MatchListModel::Show(const MatchScan* scan, const std::string& path, int offsetDigits,
                          bool isAnsi, std::shared_ptr<const TextDecoder> decoder) {
    beginResetModel();
    Scan = scan;
    Path = path;
    OffsetDigits = offsetDigits;
    Chars = &CharSetFor(isAnsi);
    Decoder = std::move(decoder);
    Clear();
    // Contexts are keyed by row number alone, so those left from the last scan would show its
    // bytes in the new rows.
    Read.clear();
    endResetModel();
    Grow();
}

int MatchListModel::Listed() const {
    return Scan ? static_cast<int>(Scan->Matches().Listed()) : 0;
}

Long MatchListModel::OffsetAt(int row) const {
    return Scan->Matches().At(static_cast<std::size_t>(row));
}

QString MatchListModel::OffsetText(Long offset) const {
    return QString::fromStdString(
        OffsetEntryText(offset, Options.HexOffsets, OffsetDigits, Options.HexDigits.Digits));
}

// The reference points into the cache and holds only until a later call clears or adds to it, so
// callers use it at once. A file that does not open leaves a default context, which is cached like
// the rest.
const MatchContext& MatchListModel::ContextOf(int row) const {
    if (const auto found = Read.constFind(row); found != Read.constEnd())
        return *found;
    if (Read.size() >= ReadRowsKept)
        Read.clear();
    MatchContext context;
    ReadOnlyFile file;
    // Read when shown, as the dump is: the file is not kept open.
    if (file.Open(Path))
        context = ReadMatchContext(file, OffsetAt(row), Scan->PatternLength(), Around, Decoder.get());
    return *Read.insert(row, std::move(context));
}

QString MatchListModel::Text(int row, int column) const {
    switch (column) {
    case OffsetColumn: return OffsetText(OffsetAt(row));
    case HexColumn:
        return QString::fromStdString(ContextHex(ContextOf(row), Options.HexDigits.Digits));
    case CharsColumn:
        return QString::fromStdString(Decoder ? ContextChars(ContextOf(row), *Decoder)
                                              : ContextChars(ContextOf(row), *Chars));
    default: return {};
    }
}
