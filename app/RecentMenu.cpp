#include "app/RecentMenu.h"

#include "app/RecentList.h"
#include "core/CommandIds.h"
#include "platform/Menu.h"
#include "app/CommandTable.h"

#include <QAction>
#include <QFile>

void RecentMenu::Show(const RecentList& list) {
    for (int i = 0; i < Shown; ++i)
        Items.Delete(CM_RECENTFIRST + i);
    if (Shown == 0 && list.RecentLast() >= 0)
        Items.AppendSeparator(POPUP_FILE);
    Shown = list.RecentLast() + 1;
    for (int i = 0; i < Shown; ++i) {
        const std::string path = list.Entry(i);
        // The path is kept as bytes beside the text, so names that are not UTF-8 survive
        // and an "&" in a name is not taken for a mnemonic.
        QString text = QFile::decodeName(path.c_str());
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        Items.Append(POPUP_FILE, CM_RECENTFIRST + i, text);
        Items.Item(CM_RECENTFIRST + i)->setData(QByteArray::fromStdString(path));
    }
}
