#include "view/FileMessages.h"

#include "core/Helpers.h"
#include "platform/MessageBox.h"

#include <QFile>

namespace {

constexpr std::size_t MessagePathChars = 40;

void Show(QWidget* owner, const char* what, const std::string& path) {
    MessageBeep(0);
    MessageBox(owner,
               QString::fromLatin1(what) + QFile::decodeName(path.c_str()) + QStringLiteral("'"),
               QStringLiteral("Hexlark: File Open Error"), MB_ICONHAND);
}

} // namespace

void ShowCannotOpen(QWidget* owner, const std::string& path) {
    Show(owner, "Cannot open file '", ShortenPath(path, MessagePathChars));
}

void ShowCannotAccess(QWidget* owner, const std::string& path) {
    Show(owner, "Cannot access file '", path);
}
