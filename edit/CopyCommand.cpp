/*
 * Carries out a copy command, from the window's state to the text on the clipboard. An offset copy
 * needs no file; the other formats are checked against the size limit, then the range they need is
 * read in one go and turned into text by CopyTextOf. The clipboard is written only once there is
 * something to copy, so a refused or failed command leaves its old content. Where the file no
 * longer matches the window's state, a repaint is requested.
 */
#include "edit/CopyCommand.h"

#include "core/File.h"
#include "core/HelpContexts.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "view/DumpWindow.h"
#include "view/ViewOptions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <vector>

namespace {

QString CopyCaption() {
    return QStringLiteral("Hexlark: Copy");
}

void PutOnClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace

void CopyCommand::Run(DumpWindow& window, CopyFormat format) {
    // Held until Run returns, so that the message boxes below appear with the help context for
    // copying.
    const HelpScope help(HC_COPYING);
    const DumpState& w = window.State();
    const CopyStyle style{Options.HexDigits.Digits, Options.HexOffsets, window.Decoder()};
    if (format == CopyFormat::Offset) {
        PutOnClipboard(CopyTextOf(format, w, style, nullptr, 0));
        return;
    }
    // The limit counts marked bytes; a dump may read a little more, as its range is widened to
    // whole lines.
    if (w.MarkLength > CopyLimit) {
        ShowWarning(Frame,
                    QStringLiteral("Cannot copy %1 bytes: at most %2 bytes (1 MiB) are "
                                   "copied at a time.")
                        .arg(w.MarkLength)
                        .arg(CopyLimit),
                    CopyCaption());
        return;
    }
    // Read now, as a repaint would: the file may have changed since the window showed it.
    const CopyRange range = CopyRangeOf(format, w);
    ReadOnlyFile file;
    Long size = 0;
    if (!OpenAndSize(w.FileName, file, size)) {
        window.viewport()->update(); // the window reports the file on its repaint
        return;
    }
    // The file may now end inside the range or before it: 32 bytes from 16 in a 40-byte file need
    // 24, and a negative difference becomes an empty buffer.
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(std::clamp<Long>(size - range.From, 0, range.Count)));
    const Long got = file.ReadAt(range.From, bytes.data(), bytes.size());
    file.Close();
    if (got < 0 || size != w.FileSize)
        window.viewport()->update();
    if (got < 0)
        return;
    // Counts marked bytes only, as a dump's range can start before the mark and end after it: 24
    // bytes read from 16 reach 40, which is 12 into a mark at 28.
    const Long copied = std::clamp<Long>(range.From + got - w.MarkOffset, 0, w.MarkLength);
    if (copied == 0) {
        ShowInfo(Frame,
                 QStringLiteral("The marked bytes are no longer in the file; nothing "
                                "was copied."),
                 CopyCaption());
        return;
    }
    PutOnClipboard(CopyTextOf(format, w, style, bytes.data(), static_cast<std::size_t>(got)));
    if (copied < w.MarkLength)
        ShowInfo(Frame,
                 QStringLiteral("The file ends inside the mark: %1 of the %2 marked "
                                "bytes were copied.")
                     .arg(copied)
                     .arg(w.MarkLength),
                 CopyCaption());
}
