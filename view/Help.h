#pragma once
// Context help: the one way the program calls the help engine, and the filter that
// gives F1 and the right button help inside dialogs, message boxes and menus.

#include <QEvent>
#include <QObject>

// Posted to the frame's client to ask for help on the current context.
inline const QEvent::Type WM_HELPREQUEST = static_cast<QEvent::Type>(QEvent::User + 0x7000);

// Context 10 stands for no particular topic and shows the index.
void ShowHelp(unsigned Command, long Data);

// Watches the input of modal dialogs, message boxes and popup menus: F1 or the right
// button there asks the client for help, and the input goes on as usual. Input aimed at
// any other window, such as the help viewer, is that window's own.
class FilterProc : public QObject {
    Q_OBJECT
public:
    explicit FilterProc(QObject* client);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* Client;
};
