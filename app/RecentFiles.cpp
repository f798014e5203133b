/*
 * Keeps the list in the File popup itself: an item's id, CM_RECENTFIRST plus index, gives its
 * rank, and its data holds the path. The caller owns RecentLast, the index of the last entry or -1
 * for none, and must pass the value that matches the menu.
 */
#include "app/RecentFiles.h"

#include "app/Helpers.h"
#include "platform/Menu.h"
#include "resources/CommandIds.h"
#include "resources/MenuTable.h"

#include <QAction>
#include <QFile>

void RecentFiles::Append(int index, const std::string& path) {
    // The path is kept as bytes beside the text, so names that are not UTF-8 survive and
    // an "&" in a name is not taken for a mnemonic.
    QString text = QFile::decodeName(path.c_str());
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    Items.Append(POPUP_FILE, CM_RECENTFIRST + index, text);
    Items.Item(CM_RECENTFIRST + index)->setData(QByteArray::fromStdString(path));
}

std::string RecentFiles::Entry(int index) const {
    const QAction* a = Items.Item(CM_RECENTFIRST + index);
    return a ? a->data().toByteArray().toStdString() : std::string();
}

std::vector<std::string> RecentFiles::Entries(int RecentLast) const {
    std::vector<std::string> out;
    for (int i = 0; i <= RecentLast; ++i)
        out.push_back(Entry(i));
    return out;
}

void RecentFiles::AddRecentFile(const std::string& path, int& RecentLast) {
    std::vector<std::string> kept;
    for (int i = 0; i <= RecentLast; ++i) {
        std::string entry = Entry(i);
        // Every item goes, because adding at the top renumbers the ids; the separator stays.
        Items.Delete(CM_RECENTFIRST + i);
        if (entry != path)
            kept.push_back(std::move(entry));
    }
    if (RecentLast == -1)
        Items.AppendSeparator(POPUP_FILE);
    // With eight entries and a new path, kept holds 8 and RecentLast becomes 7, so only kept[0] to
    // kept[6] return below the new one.
    RecentLast = static_cast<int>(LongMin(static_cast<Long>(kept.size()), MaxRecent - 1));
    Append(0, path);
    for (int i = 0; i < RecentLast; ++i)
        Append(i + 1, kept[static_cast<std::size_t>(i)]);
}

void RecentFiles::Load(const std::vector<std::string>& paths, int& RecentLast) {
    RecentLast = -1;
    for (const std::string& path : paths) {
        if (RecentLast == MaxRecent - 1)
            break;
        if (RecentLast == -1)
            Items.AppendSeparator(POPUP_FILE);
        Append(++RecentLast, path);
    }
}
