#pragma once
// The main window: menu bar, command routing, the client with the dump windows.

#include <QMainWindow>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

class DumpClient;
class DumpWindow;
class Menu;
class QMdiSubWindow;

// The frame's first placement on a screen of cx by cy pixels: centred across, the
// middle two thirds down.
QRect FramePlacement(int cx, int cy);

class DumpFrame : public QMainWindow {
    Q_OBJECT
public:
    DumpFrame();
    ~DumpFrame() override;

    void SetupWindow();

    DumpClient* Client() const { return ClientArea; }
    Menu* MenuBar() const { return Commands; }
    std::vector<DumpWindow*> DumpWindows() const;

    // Routes a menu command: the active dump window first, then the frame.
    void Command(int id);

    // Opens a window for a file found readable just before.
    DumpWindow* OpenDumpWindow(const std::string& path);
    void EnableDumpMenus(bool enable);
    void RetileIfNeeded();
    // A dump window is closing: the counts and menu states follow.
    void DumpClosed(DumpWindow* window);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void PlaceFromScreen();
    void OnActivated(QMdiSubWindow* sub);

    DumpClient* ClientArea;
    Menu* Commands;
    DumpWindow* Activated = nullptr;
};
