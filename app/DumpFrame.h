#pragma once
// The main window: menu bar, command routing, options, Stay Tiled, Auto-Refresh, the
// client with the dump windows, and the shutdown sequence.

#include "app/CommandLine.h"
#include "app/CommandTable.h"
#include "app/RecentList.h"
#include "platform/ScreenFonts.h"
#include "view/ViewOptions.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class AboutCommand;
class CopyCommand;
class DifferencesCommand;
class DumpClient;
class DumpWindow;
class HelpInputFilter;
class FindAllCommand;
class FindCommand;
class GotoCommand;
class InspectorWindow;
class StructureWindow;
class Menu;
class PrintCommand;
class PreferencesCommand;
class EncodingCommand;
class QMdiSubWindow;
class RecentMenu;
class StartQueue;
class WindowMenu;
class WindowSight;
class WindowTimer;

// The frame's first placement on a screen of cx by cy pixels: centred across, the
// middle two thirds down.
QRect FramePlacement(int cx, int cy);

class DumpFrame : public QMainWindow {
    Q_OBJECT
public:
    // Starts the run: help, the locale's formats, the fonts, the menus; then applies the
    // profile.
    DumpFrame();
    ~DumpFrame() override;

    DumpClient* Client() const { return ClientArea; }
    ViewOptions& Options() { return Opts; }
    // The fonts of the dumps and the dialogs' fields, made once for the run.
    const ScreenFonts& Fonts() const { return Faces; }
    Menu* MenuBar() const { return Commands; }
    WindowMenu* OpenWindows() const { return WindowList; }
    WindowTimer* RefreshTimer() const { return Refresh; }
    const RecentList& Recent() const { return Recents; }
    // The dump windows in the order they were opened.
    std::vector<DumpWindow*> DumpWindows() const;
    int DumpWindowCount() const { return DumpCount; }
    // The dump window that commands for one file go to; null while none is open.
    DumpWindow* ActiveWindow() const;
    // The features whose state the menus show.
    FindCommand& Finder() const { return *Find; }
    FindAllCommand& AllMatches() const { return *FindAll; }
    GotoCommand& GoTo() const { return *Goto; }
    DifferencesCommand& Comparer() const { return *Differences; }
    // The Data Inspector, while it is open.
    InspectorWindow* DataInspector() const;
    // The Structure window, while it is open.
    StructureWindow* Structure() const;

    // Runs a command of the table, or a recent file, if its item is enabled; then every
    // menu item shows the state the command left.
    void Command(int id);
    // Derives the state of every menu item from the command table's rules.
    void UpdateMenus();
    // Hands the overview strips the Find All's matches, while they are shown: its window
    // gets them, the window that had them before loses them.
    void ShowMatchesOnStrips();
    // The same, and the last list of differences, as the strips are switched on.
    void ShowListsOnStrips();
    // What the rules of the command table read now.
    CommandState StateNow() const;
    // The one table of the program's commands and their handlers.
    static const CommandTable& Table();

    // Opens a window for a file found readable just before.
    DumpWindow* OpenDumpWindow(const std::string& path);
    // The starts handed to the frame (its command line, a later start's, a drop), each
    // taken once the frame is free.
    StartQueue& Starts() const { return *Queue; }
    // A later start's files: the frame comes to the front and opens them once it is free,
    // so that a long operation or a dialog keeps the keys until it ends.
    void TakeHandedOver(const StartRequest& request);
    // Puts the path at the top of the recent-files list.
    void AddRecentFile(const std::string& path);
    void OpenRecent(int index);
    void RetileIfNeeded();
    // Repaints, and so reads, the dump windows that can be seen; the others are read when
    // they show again.
    void RefreshAllDumps();
    // Runs the shutdown sequence once; Exit, closing the frame and Alt+F4 all end here.
    void Done();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Files dropped on the frame open as from the command line.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Keys no widget of the frame used.
    void keyPressEvent(QKeyEvent* event) override;
    // Drags reach the frame while a long operation disables it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A key a dump window did not use itself.
    void WindowKey(int key, Qt::KeyboardModifiers modifiers);
    // A dump window is closing: the counts and menu states follow, then the tiling.
    void DumpClosed(DumpWindow* window);
    void LoadSettings();
    void Open();
    // Opens a file after the check that the Open dialog and the recent files make; null,
    // after the Open dialog's message, when it cannot be opened.
    DumpWindow* OpenChecked(const std::string& path);
    // Opens a start's files in order, each as the Open dialog's choice; then goes to the
    // offset in each window opened, or compares the two.
    void OpenStart(const StartRequest& request);
    // Switches an option that changes how the dumps are laid out or drawn.
    void ToggleOption(bool& flag);
    void ToggleAutoRefresh();
    // Switches a flag that its command keeps in the profile, and keeps it.
    void ToggleKept(int command);
    void ToggleStayTiled();
    // Opens the Data Inspector on the active window, or brings it to the top.
    void ShowInspector();
    // Opens the Structure window on the active window, or brings it to the top.
    void ShowStructure();
    void CloseChildren();
    void PlaceFromScreen();
    void OnActivated(QMdiSubWindow* sub);
    // Gives the keys to the active dump window, or to the client while none is open.
    void FocusActiveWindow();

    ViewOptions Opts;
    ScreenFonts Faces;
    DumpClient* ClientArea;
    Menu* Commands;
    WindowMenu* WindowList;
    WindowTimer* Refresh;
    WindowSight* Sight;
    RecentList Recents;
    std::unique_ptr<RecentMenu> RecentItems;
    std::unique_ptr<HelpInputFilter> FilterHook;
    std::unique_ptr<FindCommand> Find;
    std::unique_ptr<FindAllCommand> FindAll;
    std::unique_ptr<GotoCommand> Goto;
    std::unique_ptr<PrintCommand> Print;
    std::unique_ptr<PreferencesCommand> Preferences;
    std::unique_ptr<EncodingCommand> Encoding;
    std::unique_ptr<AboutCommand> About;
    std::unique_ptr<DifferencesCommand> Differences;
    std::unique_ptr<CopyCommand> Copy;
    int DumpCount = 0;
    QPointer<DumpWindow> ActiveDump; // read only while DumpCount > 0
    QPointer<InspectorWindow> Inspector;
    QPointer<StructureWindow> StructureView;
    QPointer<DumpWindow> StripMatchesOf; // the window whose strip shows the matches
    int StripMatchesGeneration = -1;     // of the list they are the first rows of
    int StripMatchesHanded = 0;
    bool Retiling = false;
    bool ShutDown = false;
    bool CloseWanted = false; // closed during a long operation
    StartQueue* Queue;
};
