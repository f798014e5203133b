#include "view/Help.h"

#include "core/DumpApp.h"
#include "core/HelpContexts.h"
#include "platform/HelpEngine.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

void ShowHelp(unsigned Command, long Data) {
    if (Command == HELP_CONTEXT && Data == HC_NONE) {
        Command = HELP_INDEX;
        Data = 0;
    }
    WinHelp(App->HelpFile, Command, Data);
    App->HelpUsed = true;
}

FilterProc::FilterProc(QObject* client) : QObject(client), Client(client) {}

bool FilterProc::eventFilter(QObject* watched, QEvent* event) {
    const bool help = (event->type() == QEvent::KeyPress &&
                       static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) ||
                      (event->type() == QEvent::MouseButtonPress &&
                       static_cast<QMouseEvent*>(event)->button() == Qt::RightButton);
    if (help && event != Last &&
        (QApplication::activeModalWidget() || QApplication::activePopupWidget())) {
        Last = event;
        QCoreApplication::postEvent(Client, new QEvent(WM_HELPREQUEST));
    }
    return QObject::eventFilter(watched, event);
}
