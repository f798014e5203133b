#include "view/Help.h"

#include "core/DumpApp.h"
#include "core/HelpContexts.h"
#include "platform/HelpEngine.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

void ShowHelp(unsigned Command, long Data) {
    if (Command == HELP_CONTEXT && Data == HC_NONE) {
        Command = HELP_INDEX;
        Data = 0;
    }
    WinHelp(App->HelpFile, Command, Data);
    App->HelpUsed = true;
}

FilterProc::FilterProc(QObject* client) : QObject(client), Client(client) {}

namespace {

bool IsHelpInput(const QEvent* event) {
    return (event->type() == QEvent::KeyPress &&
            static_cast<const QKeyEvent*>(event)->key() == Qt::Key_F1) ||
           (event->type() == QEvent::MouseButtonPress &&
            static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton);
}

// While a menu is open all input is the menu's; otherwise only what reaches the modal
// window on top counts.
bool InModalLoop(const QWindow* window) {
    if (QApplication::activePopupWidget())
        return true;
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->windowHandle() == window;
}

} // namespace

// An input reaches its window once, before the window hands it to a widget and the
// widget to its parents: deciding there gives one answer per input.
bool FilterProc::eventFilter(QObject* watched, QEvent* event) {
    if (watched->isWindowType() && IsHelpInput(event) &&
        InModalLoop(static_cast<const QWindow*>(watched)))
        QCoreApplication::postEvent(Client, new QEvent(WM_HELPREQUEST));
    return QObject::eventFilter(watched, event);
}
