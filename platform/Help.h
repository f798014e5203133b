#pragma once
// Context help: the one way the program asks for help, and the filter that gives F1 and
// the right button help inside dialogs, message boxes and menus.

#include <QEvent>
#include <QObject>
#include <string>

// Posted to the frame's client to ask for help on the current context.
inline const QEvent::Type HelpRequestEvent = static_cast<QEvent::Type>(QEvent::User + 0x7000);

// Starts context help for a new run of the program: the help file to show, no context,
// and help not used yet.
void StartHelp(const std::string& helpFile);
// The help file of this run.
const std::string& HelpFileName();
// The help context of what the user is doing now; F1 gives help on it.
long HelpContext();
// Whether help was shown in this run, so that it is told to close at the end.
bool HelpUsed();

namespace Help {
// The topic of a context; no particular context (HC_NONE) shows the index.
void ShowTopic(long context);
void ShowIndex();
// The topic of what the user is doing now, as F1 gives it.
void ShowCurrent();
// The topic on using help.
void ShowUsingHelp();
// Closes help at the end of the run, if it was shown.
void Quit();
} // namespace Help

// Sets the help context for as long as it lives and puts the previous one back when it
// ends, on every way out of a command.
class HelpScope {
public:
    explicit HelpScope(long context);
    ~HelpScope();
    HelpScope(const HelpScope&) = delete;
    HelpScope& operator=(const HelpScope&) = delete;

    // The command moved on to another stage, with its own topic.
    void Set(long context);

private:
    long Previous;
};

// Watches the input of modal dialogs, message boxes and popup menus: F1 or the right
// button there asks the client for help, and the input goes on as usual. Input aimed at
// any other window, such as the help viewer, is that window's own.
class HelpInputFilter : public QObject {
    Q_OBJECT
public:
    explicit HelpInputFilter(QObject* client);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* Client;
};
