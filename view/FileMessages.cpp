/*
 * Turns a path or a list of dropped names into the text of an error or warning box for the owner
 * window. The two single-path errors go through Show, which escapes and quotes the path; the
 * measured-part warning does the same itself. Nothing is kept between calls.
 */
#include "view/FileMessages.h"

#include "core/File.h"
#include "core/Helpers.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QString>

namespace {

constexpr std::size_t MessagePathChars = 40;
constexpr std::size_t DropNameChars = 60;
constexpr std::size_t DropNamesShown = 8;

// A name's control characters show as escapes, so that it stays on one line.
QString Shown(const std::string& path) {
    return QString::fromStdString(EscapeControls(path));
}

// The text in what must end with an opening quote, as only the closing one is added here.
void Show(QWidget* owner, const char* what, const std::string& path) {
    ShowError(owner, QString::fromLatin1(what) + Shown(path) + QStringLiteral("'"),
              QStringLiteral("Hexlark: File Open Error"));
}

} // namespace

void ShowCannotOpen(QWidget* owner, const std::string& path) {
    Show(owner, "Cannot open file '", ShortenPath(path, MessagePathChars));
}

void ShowCannotAccess(QWidget* owner, const std::string& path) {
    Show(owner, "Cannot access file '", path);
}

void ShowMeasuredPart(QWidget* owner, const std::string& path) {
    // The arg call binds to the last literal alone, so a %1 inside the path stays as it is. The
    // shift by 20 turns bytes into MiB.
    ShowWarning(owner,
                QStringLiteral("File '") + Shown(ShortenPath(path, MessagePathChars)) +
                    QStringLiteral("' reports no size; only its first %1 MiB are shown.")
                        .arg(MeasureLimit >> 20),
                QStringLiteral("Hexlark: File Open"));
}

void ShowRefusedDrop(QWidget* owner, const std::vector<QString>& names) {
    QString text = QStringLiteral("Hexlark opens files of this computer, not folders or addresses "
                                  "elsewhere. Not opened:\n");
    for (std::size_t i = 0; i < names.size() && i < DropNamesShown; ++i)
        text += QStringLiteral("\n") +
                QString::fromStdString(ShortenPath(names[i].toStdString(), DropNameChars));
    // Ten names give eight lines and "and 2 more"; exactly eight give no such line.
    if (names.size() > DropNamesShown)
        text += QStringLiteral("\nand %1 more").arg(names.size() - DropNamesShown);
    ShowWarning(owner, text, QStringLiteral("Hexlark: File Open Error"));
}
