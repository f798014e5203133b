#include "app/RecentMenu.h"

#include "app/CommandTable.h"
#include "app/RecentList.h"
#include "core/CommandIds.h"
#include "platform/Menu.h"

#include <QFile>

void RecentMenu::Show(const RecentList& list) {
    for (int i = 0; i < Shown; ++i)
        Items.Delete(CM_RECENTFIRST + i);
    if (Shown == 0 && list.RecentLast() >= 0)
        Items.AppendSeparator(FilePopup);
    Shown = list.RecentLast() + 1;
    for (int i = 0; i < Shown; ++i) {
        // Choosing an item opens the path from the list, not the item's text, so names that
        // are not UTF-8 still open; an "&" in a name is doubled so that it is no mnemonic.
        QString text = QFile::decodeName(list.Entry(i).c_str());
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        Items.Append(FilePopup, CM_RECENTFIRST + i, text);
    }
}
