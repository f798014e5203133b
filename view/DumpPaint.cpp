#include "view/DumpPaint.h"

#include "core/File.h"
#include "core/OffsetMath.h"
#include "encoding/TextDecoder.h"
#include "view/ChangeTracker.h"
#include "view/DecodedColumn.h"
#include "view/DumpLine.h"
#include "view/VisibleMatches.h"

#include <algorithm>
#include <vector>

namespace {

void DrawHighlight(const DumpState& w, Canvas& canvas, const DumpLineFormatter& fmt,
                   const std::uint8_t* bytes, const DecodedCell* cells, Long start, Long end,
                   int firstRow) {
    const Long markEnd = w.MarkOffset + (w.MarkLength - 1);
    if (!(w.MarkLength > 0 && w.MarkOffset < end && markEnd >= start))
        return;
    canvas.SetColours(Colours::Inverse);
    const char* digits = fmt.Format().HexDigits;
    for (Long at = std::max(w.MarkOffset, start); at <= markEnd && at < end; ++at) {
        const Long index = at - start;
        const int c = static_cast<int>(at % w.BytesPerLine);
        const int y = static_cast<int>((firstRow + index / w.BytesPerLine) * w.CharHeight);
        const std::uint8_t b = bytes[static_cast<std::size_t>(index)];
        char pair[3] = {0, 0, ' '};
        ByteToHex(pair, b, digits);
        canvas.TextOut(fmt.Format().HexColumn(c) * w.CharWidth, y, std::string_view(pair, 3));
        if (cells)
            continue;
        // The character cell shows the byte's own glyph, even where the normal pass
        // shows "." for it.
        const char ch = static_cast<char>(b);
        canvas.TextOut(fmt.Format().CharColumn(c) * w.CharWidth, y, std::string_view(&ch, 1));
    }
    // Decoded characters are marked in runs, one per line, so a wide one inside the mark
    // stays whole.
    for (Long at = std::max(w.MarkOffset, start); cells && at <= markEnd && at < end;) {
        const Long lineStart = at - at % w.BytesPerLine;
        const Long lineEnd = std::min(end, lineStart + w.BytesPerLine);
        const Long runEnd = std::min(lineEnd, markEnd + 1);
        const int first = static_cast<int>(at - lineStart);
        const int n = static_cast<int>(runEnd - at);
        const int y = static_cast<int>((firstRow + (lineStart - start) / w.BytesPerLine) * w.CharHeight);
        const std::u32string column = ColumnCells(cells + (lineStart - start),
                                                  static_cast<int>(lineEnd - lineStart));
        const int x = fmt.Format().CharColumn(first) * w.CharWidth;
        canvas.TextOut(x, y, std::string(static_cast<std::size_t>(n), ' '));
        canvas.DrawCells(x, y, ColumnPart(column, first, n));
        at = runEnd;
    }
    canvas.SetColours(Colours::Normal);
}

// The decoded characters of a line over the cells its text call filled, each in the text
// colour of the span it lies in.
void EmitCells(const LineFormat& format, Canvas& canvas, std::u32string_view column, int y,
               int cellWidth, std::span<const CellSpan> spans) {
    const int first = format.CharColumn(0);
    const int n = static_cast<int>(column.size());
    std::vector<Colours> colours(column.size(), Colours::Normal);
    for (const CellSpan& s : spans)
        for (int c = std::max(s.First, first); c < std::min(s.First + s.Count, first + n); ++c)
            colours[static_cast<std::size_t>(c - first)] = s.Colour;
    for (int k = 0; k < n;) {
        int e = k + 1;
        while (e < n && colours[static_cast<std::size_t>(e)] == colours[static_cast<std::size_t>(k)])
            ++e;
        canvas.SetColours(colours[static_cast<std::size_t>(k)]);
        canvas.DrawCells((first + k) * cellWidth, y,
                         k == 0 && e == n ? std::u32string(column) : ColumnPart(column, k, e - k));
        k = e;
    }
    canvas.SetColours(Colours::Normal);
}

// One whole line with one text call: rows always cover their full width, so line and
// page moves need no erase. The matches on it are spans of the same call.
void EmitLine(const DumpState& w, Canvas& canvas, const char* line, int row,
              std::span<const CellSpan> matches) {
    const std::string_view text(line, static_cast<std::size_t>(w.LineChars));
    if (matches.empty())
        canvas.TextOut(0, row * w.CharHeight, text);
    else
        canvas.TextOutSpans(0, row * w.CharHeight, text, matches, w.CharWidth);
}

// The changed bytes of the line just drawn, again in the change colours: each run of them
// with one text call for its pairs and one for its characters, which show as the line does.
void EmitChanges(const DumpState& w, Canvas& canvas, const LineFormat& format,
                 const ChangeTracker& changes, const char* line, std::u32string_view column,
                 Long at, int count, int row) {
    const int y = row * w.CharHeight;
    bool coloured = false;
    for (OffsetRun run = changes.ChangedRun(at, at + count); run.From < run.To;
         run = changes.ChangedRun(run.To, at + count)) {
        if (!coloured)
            canvas.SetColours(Colours::Change);
        coloured = true;
        const int first = static_cast<int>(run.From - at);
        const auto n = static_cast<std::size_t>(run.To - run.From);
        const int hex = format.HexColumn(first);
        const int chars = format.CharColumn(first);
        canvas.TextOut(hex * w.CharWidth, y, std::string_view(line + hex, 3 * n));
        canvas.TextOut(chars * w.CharWidth, y, std::string_view(line + chars, n));
        if (!column.empty())
            canvas.DrawCells(chars * w.CharWidth, y,
                             ColumnPart(column, first, static_cast<int>(n)));
    }
    if (coloured)
        canvas.SetColours(Colours::Normal);
}

// The offsets the view shows, the rows past the end of the file included.
SeenBytes Seen(const DumpState& w, const ReadOnlyFile& file, Long start,
               const std::uint8_t* bytes, Long count) {
    const Long top = w.TopLine * w.BytesPerLine;
    return {file.Identity(),
            w.FileSize,
            top,
            AddOrTop(top, Long{w.Rows} * w.BytesPerLine),
            start,
            {bytes, static_cast<std::size_t>(count)}};
}

PaintResult LostFile(DumpState& w, const PaintRequest& request) {
    w.FileReady = false;
    // Whatever the name holds once it opens again is compared with nothing.
    if (request.Changes)
        request.Changes->Forget();
    return PaintResult::CannotAccess;
}

// The file grew or shrank since the last paint: keep the view and the highlight inside
// the new size and lay out again. Nothing is drawn; the caller repaints the whole window.
PaintResult AbsorbSizeChange(DumpState& w, Long size, const LayoutInput& layout) {
    w.FileReady = false;
    w.FileSize = size;
    w.MarkOffset = std::min(w.MarkOffset, size);
    w.TopOffset = std::min(w.TopOffset, size);
    Layout(w, layout);
    w.FileReady = true;
    return PaintResult::SizeChanged;
}

} // namespace

PaintResult PaintDump(DumpState& w, Canvas& canvas, const PaintRequest& request) {
    if (!w.FileReady || w.BytesPerLine <= 0)
        return PaintResult::NotReady;
    canvas.SelectFont(w.ViewFont.Font);
    canvas.SetColours(Colours::Normal);

    ReadOnlyFile file;
    Long size = 0;
    if (!OpenAndSize(w.FileName, file, size))
        return LostFile(w, request);
    if (size != w.FileSize)
        return AbsorbSizeChange(w, size, request.Layout);

    const RowSpan rows =
        PaintRows(request.PaintTop, request.PaintBottom, request.ClientBottom, w.CharHeight);
    if (rows.End <= rows.First)
        return PaintResult::Painted;
    // The rows below the last line of a file at the top of the offset range start past it.
    const Long start = MulOrTop(w.TopLine + rows.First, w.BytesPerLine);
    Long end = MulOrTop(w.TopLine + rows.End, w.BytesPerLine);
    if (start >= w.FileSize) {
        // Nothing to draw, but the tracker learns where the file ends: what is added
        // there is new.
        if (request.Changes)
            request.Changes->See(Seen(w, file, start, nullptr, 0));
        return PaintResult::Painted;
    }
    end = std::min(end, w.FileSize);

    // Sized from the rows being painted, so a large display cannot overflow it. A match
    // across the top or bottom edge of the rows needs the bytes beside them too.
    // Decoding needs the bytes from where the first line's characters can start and to
    // where the last one's end.
    const TextDecoder* decoder = request.Decoder;
    const Long beside = request.Matches ? request.Matches->Length() - 1 : 0;
    const Long before = std::min(std::max<Long>(beside, decoder ? decoder->LookBack() : 0), start);
    const Long after =
        std::min(std::max<Long>(beside, decoder ? decoder->LookAhead() : 0), w.FileSize - end);
    std::vector<std::uint8_t> read(static_cast<std::size_t>(before + end - start + after));
    const Long got = file.ReadAt(start - before, read.data(), read.size());
    if (got != static_cast<Long>(read.size())) {
        // A failed read is handled as a file that no longer opens; a short one means the
        // file shrank after the size check, and bytes that are not there are never shown.
        const Long now = got < 0 ? -1 : file.Size();
        if (now < 0)
            return LostFile(w, request);
        if (now != w.FileSize)
            return AbsorbSizeChange(w, now, request.Layout);
        // Some kernel files report more than they give; only what was read is shown.
        end = std::max(start, std::min(end, start - before + got));
    }
    file.Close();
    const std::uint8_t* bytes = read.data() + before;
    if (request.Changes)
        request.Changes->See(Seen(w, file, start, bytes, end - start));
    std::vector<DecodedCell> cells(decoder ? static_cast<std::size_t>(end - start) : 0);
    if (decoder)
        decoder->Decode(read.data(), static_cast<std::size_t>(got), start - before,
                        static_cast<std::size_t>(before), static_cast<std::size_t>(before + end - start),
                        cells.data());
    VisibleMatches matches;
    if (request.Matches)
        matches = VisibleMatches(*request.Matches, read.data(), static_cast<std::size_t>(got),
                                 start - before, start, end);
    // At most one run starts at each byte of a line.
    std::vector<CellSpan> lineMatches(request.Matches ? 2 * static_cast<std::size_t>(w.BytesPerLine)
                                                      : 0);

    LineFormat format;
    format.BytesPerLine = w.BytesPerLine;
    format.OffsetDigits = w.OffsetDigits;
    format.HexOffsets = request.Layout.HexOffsets;
    format.HexDigits = request.HexDigits;
    format.FirstChar = request.Metrics.FirstChar;
    format.LastChar = request.Metrics.LastChar;
    const DumpLineFormatter formatter(format);
    std::vector<char> line(static_cast<std::size_t>(w.LineChars) + 1, '\0');

    int row = rows.First;
    // Each line moves on by its own bytes, so the last one ends at end, never past it.
    for (Long at = start, count = 0; at < end; at += count, ++row) {
        count = std::min<Long>(w.BytesPerLine, end - at);
        formatter.FormatLine(line.data(), at, &bytes[at - start], static_cast<int>(count));
        const int spans = request.Matches ? matches.LineSpans(format, at, static_cast<int>(count),
                                                              lineMatches.data())
                                          : 0;
        const std::span<const CellSpan> lineSpans(lineMatches.data(), static_cast<std::size_t>(spans));
        std::u32string column;
        if (decoder) {
            // The decoded characters are drawn over blank cells.
            std::fill_n(line.data() + format.CharColumn(0), count, ' ');
            column = ColumnCells(cells.data() + (at - start), static_cast<int>(count));
        }
        EmitLine(w, canvas, line.data(), row, lineSpans);
        if (decoder)
            EmitCells(format, canvas, column, row * w.CharHeight, w.CharWidth, lineSpans);
        if (request.Changes)
            EmitChanges(w, canvas, format, *request.Changes, line.data(), column, at,
                        static_cast<int>(count), row);
    }
    DrawHighlight(w, canvas, formatter, bytes, decoder ? cells.data() : nullptr, start, end,
                  rows.First);
    return PaintResult::Painted;
}
