#include "platform/Help.h"

#include "core/HelpContexts.h"
#include "platform/HelpEngine.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

struct HelpState {
    std::string File;
    long Context = HC_NONE;
    bool Used = false;
};

HelpState& State() {
    static HelpState state;
    return state;
}

} // namespace

void StartHelp(const std::string& helpFile) {
    State() = HelpState{helpFile};
}

const std::string& HelpFileName() {
    return State().File;
}

long HelpContext() {
    return State().Context;
}

bool HelpUsed() {
    return State().Used;
}

HelpScope::HelpScope(long context) : Previous(State().Context) {
    State().Context = context;
}

HelpScope::~HelpScope() {
    State().Context = Previous;
}

void HelpScope::Set(long context) {
    State().Context = context;
}

namespace Help {

void ShowTopic(long context) {
    if (context == HC_NONE) {
        ShowIndex();
        return;
    }
    CurrentHelpEngine().ShowContext(State().File, context);
    State().Used = true;
}

void ShowIndex() {
    CurrentHelpEngine().ShowIndex(State().File);
    State().Used = true;
}

void ShowCurrent() {
    ShowTopic(State().Context);
}

void ShowUsingHelp() {
    CurrentHelpEngine().ShowUsingHelp(State().File);
    State().Used = true;
}

void Quit() {
    if (!State().Used)
        return;
    // Quitting help that never opened must not create the viewer just to close it.
    if (HelpEngine* engine = ExistingHelpEngine())
        engine->Quit();
}

} // namespace Help

HelpInputFilter::HelpInputFilter(QObject* client) : QObject(client), Client(client) {}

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
bool HelpInputFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched->isWindowType() && IsHelpInput(event) &&
        InModalLoop(static_cast<const QWindow*>(watched)))
        QCoreApplication::postEvent(Client, new QEvent(HelpRequestEvent));
    return QObject::eventFilter(watched, event);
}
