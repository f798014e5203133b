#include "app/DumpFrame.h"

#include "app/AboutCommand.h"
#include "app/DumpClient.h"
#include "app/OpenDialog.h"
#include "app/RecentMenu.h"
#include "app/WindowKeys.h"
#include "app/WindowMenu.h"
#include "compare/DifferencesCommand.h"
#include "core/CommandIds.h"
#include "core/DumpApp.h"
#include "core/File.h"
#include "core/HelpContexts.h"
#include "platform/HelpEngine.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/OuterGeometry.h"
#include "platform/WindowTimer.h"
#include "print/PrintCommand.h"
#include "resources/Icons.h"
#include "resources/MenuTable.h"
#include "search/FindCommand.h"
#include "search/GotoCommand.h"
#include "settings/PreferencesCommand.h"
#include "settings/Settings.h"
#include "view/DumpWindow.h"
#include "view/FileMessages.h"
#include "view/Help.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int TitlePathChars = 40;
} // namespace

QRect FramePlacement(int cx, int cy) {
    return QRect(cx / 6 - 10, cy / 6, 4 * (cx / 6) + 20, 4 * (cy / 6));
}

DumpFrame::DumpFrame() {
    setWindowTitle(QStringLiteral("Hexlark"));
    setObjectName(QStringLiteral("Hexlark Frame"));
    // Every window of the program shows the icon, help's too, which has no parent.
    QApplication::setWindowIcon(AppIcon());
    ClientArea = new DumpClient(this);
    setCentralWidget(ClientArea);
    Commands = new Menu(menuBar(), MainMenu(), this);
    WindowList = new WindowMenu(Commands->Popup(POPUP_WINDOW), ClientArea);
    Refresh = new WindowTimer(this);
    RecentItems = std::make_unique<RecentMenu>(*Commands);
    Find = std::make_unique<FindCommand>(this);
    Goto = std::make_unique<GotoCommand>(this);
    Print = std::make_unique<PrintCommand>(this);
    Preferences = std::make_unique<PreferencesCommand>(this, *Refresh);
    About = std::make_unique<AboutCommand>(this);
    Differences = std::make_unique<DifferencesCommand>(this);
    connect(Refresh, &WindowTimer::Tick, this, &DumpFrame::RefreshAllDumps);
    connect(Commands, &Menu::Command, this, &DumpFrame::Command);
    connect(ClientArea, &QMdiArea::subWindowActivated, this, &DumpFrame::OnActivated);
    InstallWindowKeys(this, ClientArea);
    PlaceFromScreen();
}

DumpFrame::~DumpFrame() {
    Done();
}

void DumpFrame::SetupWindow() {
    FilterHook = std::make_unique<FilterProc>(ClientArea);
    qApp->installEventFilter(FilterHook.get());
    LoadSettings();
}

namespace {

// An option as the profile has it, and the command that switches it on.
struct StoredOption {
    bool& Flag;
    bool On;
    int Command;
};

} // namespace

void DumpFrame::LoadSettings() {
    const ProfileSettings s = ReadSettings(IniProfile::Load(ProfilePath()));
    App->DefaultFont = s.DefaultFont;
    // Each option stored as on is switched on by its own command, so its mark and its
    // side effects come out as a menu choice would make them.
    const auto apply = [this](std::initializer_list<StoredOption> options) {
        for (const StoredOption& o : options) {
            o.Flag = false;
            if (o.On)
                Command(o.Command);
        }
    };
    apply({{App->HexOffsets, s.HexOffsets, CM_HEXOFFSETS},
           {App->LCHex, s.LCHex, CM_LCHEX},
           {App->StayTiled, s.StayTiled, CM_STAYTILED},
           {App->Multi.MultiScroll, s.MultiScroll, CM_MULTISCROLL}});
    App->Capture = s.Capture;
    App->Interval = s.Interval; // before Auto-Refresh, whose timer takes it
    apply({{App->AutoRefresh, s.AutoRefresh, CM_AUTOREFRESH},
           {App->FillWindow, s.FillWindow, CM_FILLWINDOW}});
    Recents.Load(s.RecentFiles);
    RecentItems->Show(Recents);
}

void DumpFrame::PlaceFromScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        SetOuterGeometry(this,
                         FramePlacement(screen->geometry().width(), screen->geometry().height()));
}

std::vector<DumpWindow*> DumpFrame::DumpWindows() const {
    std::vector<DumpWindow*> out;
    for (QMdiSubWindow* sub : ClientArea->subWindowList())
        if (auto* w = qobject_cast<DumpWindow*>(sub->widget()))
            out.push_back(w);
    return out;
}

DumpWindow* DumpFrame::ActiveWindow() const {
    return App->DumpCount > 0 ? App->ActiveDump.data() : nullptr;
}

void DumpFrame::Command(int id) {
    // While a long operation runs the frame is disabled; a command queued before that
    // must not start a second one.
    if (!isEnabled())
        return;
    // A key does only what its grayed menu item would not.
    if (const QAction* item = Commands->Item(id); item && !item->isEnabled())
        return;
    DumpWindow* active = ActiveWindow();
    if (!(active && (active->Command(id) || FileCommand(id, *active))))
        FrameCommand(id);
    UpdateMenus();
}

void DumpFrame::UpdateMenus() {
    const bool anyDump = App->DumpCount > 0;
    Commands->EnablePopup(POPUP_SEARCH, anyDump);
    for (int id : {CM_INFO, CM_PRINT, CM_SYSTEMFONT, CM_COURIERFONT, CM_TERMINALFONT})
        Commands->Enable(id, anyDump);
    Commands->Enable(CM_FINDAGAIN, App->CanFindAgain);
    Commands->Enable(CM_REVERSEFIND, App->CanFindAgain);
    Commands->Enable(CM_DIFFERENCES, App->DumpCount == 2);
    Commands->Enable(CM_NEXTDIFF, App->DiffActive);
    // One font is checked: the active window's.
    const DumpWindow* active = ActiveWindow();
    const int font = active ? active->State().ViewFont.MenuId : 0;
    for (int id : {CM_SYSTEMFONT, CM_COURIERFONT, CM_TERMINALFONT})
        Commands->Check(id, id == font);
    Commands->Check(CM_HEXOFFSETS, App->HexOffsets);
    Commands->Check(CM_LCHEX, App->LCHex);
    Commands->Check(CM_MULTISCROLL, App->Multi.MultiScroll);
    Commands->Check(CM_AUTOREFRESH, App->AutoRefresh);
    Commands->Check(CM_FILLWINDOW, App->FillWindow);
    Commands->Check(CM_STAYTILED, App->StayTiled);
    // Tiled windows stay tiled: the user cannot rearrange them.
    Commands->Enable(CM_TILECHILDREN, !App->StayTiled);
    Commands->Enable(CM_CASCADECHILDREN, !App->StayTiled);
}

bool DumpFrame::FileCommand(int id, DumpWindow& window) {
    switch (id) {
    case CM_PRINT: Print->Run(window); return true;
    case CM_GOTO: Goto->Run(window); return true;
    case CM_FIND: Find->Run(window); return true;
    case CM_FINDAGAIN: Find->Again(window, false); return true;
    case CM_REVERSEFIND: Find->Again(window, true); return true;
    default: return false;
    }
}

bool DumpFrame::FrameCommand(int id) {
    if (id >= CM_RECENTFIRST && id <= CM_RECENTLAST) {
        OpenRecent(id - CM_RECENTFIRST);
        return true;
    }
    switch (id) {
    case CM_OPEN: Open(); return true;
    case CM_EXIT: close(); return true;
    case CM_HEXOFFSETS: ToggleOption(App->HexOffsets); return true;
    case CM_LCHEX:
        ToggleOption(App->LCHex);
        App->HexDigits.SetLowerCase(App->LCHex);
        return true;
    case CM_FILLWINDOW: ToggleOption(App->FillWindow); return true;
    case CM_MULTISCROLL: App->Multi.MultiScroll = !App->Multi.MultiScroll; return true;
    case CM_AUTOREFRESH: ToggleAutoRefresh(); return true;
    case CM_STAYTILED: ToggleStayTiled(); return true;
    case CM_PREFERENCES: Preferences->Run(); return true;
    case CM_DIFFERENCES: Differences->Run(DumpWindows(), true); return true;
    case CM_NEXTDIFF: Differences->Run(DumpWindows(), false); return true;
    case CM_CASCADECHILDREN: ClientArea->Cascade(); return true;
    case CM_TILECHILDREN: ClientArea->tileSubWindows(); return true;
    case CM_ARRANGEICONS: ClientArea->ArrangeIcons(); return true;
    case CM_CLOSECHILDREN: CloseChildren(); return true;
    case CM_HELPINDEX: ShowHelp(HELP_INDEX, 0); return true;
    case CM_HELPCOMMANDS: ShowHelp(HELP_CONTEXT, HC_COMMANDS); return true;
    case CM_HELPHOWTO: ShowHelp(HELP_CONTEXT, HC_HOWTO); return true;
    case CM_HELPUSING: ShowHelp(HELP_HELPONHELP, 0); return true;
    case CM_ABOUT: About->Run(); return true;
    default: return false;
    }
}

void DumpFrame::Open() {
    App->HelpContext = HC_OPEN;
    App->OpenPath.assign(1, '*'); // every file
    OpenDialog dialog(this, App->OpenPath);
    if (dialog.exec() == QDialog::Accepted)
        OpenDumpWindow(App->OpenPath);
    App->HelpContext = HC_NONE;
}

void DumpFrame::OpenRecent(int index) {
    App->OpenPath = Recents.Entry(index);
    ReadOnlyFile file;
    if (file.Open(App->OpenPath)) {
        file.Close();
        OpenDumpWindow(App->OpenPath);
        return;
    }
    ShowCannotOpen(this, App->OpenPath);
}

void DumpFrame::AddRecentFile() {
    Recents.AddRecentFile(App->OpenPath);
    RecentItems->Show(Recents);
}

void DumpFrame::ToggleOption(bool& flag) {
    flag = !flag;
    for (DumpWindow* w : DumpWindows()) {
        w->ApplyLayout();
        w->viewport()->update();
    }
}

void DumpFrame::ToggleAutoRefresh() {
    if (App->AutoRefresh) {
        Refresh->Kill();
        App->AutoRefresh = false;
        return;
    }
    if (!Refresh->Set(App->Interval)) {
        MessageBeep(0);
        MessageBox(this,
                   QStringLiteral("No system timers are free. Try closing other applications that "
                                  "are using timers, and then select Auto-Refresh again."),
                   QStringLiteral("Hexlark: Auto-Refresh Error"), MB_ICONEXCLAMATION);
        return;
    }
    App->AutoRefresh = true;
}

void DumpFrame::ToggleStayTiled() {
    App->StayTiled = !App->StayTiled;
    RetileIfNeeded();
}

void DumpFrame::CloseChildren() {
    const bool stayTiled = App->StayTiled;
    App->StayTiled = false;
    ClientArea->closeAllSubWindows();
    App->StayTiled = stayTiled;
}

void DumpFrame::RefreshAllDumps() {
    for (DumpWindow* w : DumpWindows())
        w->viewport()->update();
}

// The last dump window activated stays the active one while the frame itself is
// inactive, as under a dialog.
void DumpFrame::OnActivated(QMdiSubWindow* sub) {
    if (auto* next = sub ? qobject_cast<DumpWindow*>(sub->widget()) : nullptr) {
        App->ActiveDump = next;
        UpdateMenus();
    }
}

DumpWindow* DumpFrame::OpenDumpWindow(const std::string& path) {
    App->OpenPath = path;
    // Linux names are case sensitive: the path is kept exactly as given.
    const QString title = QFile::decodeName(ShortenPath(path, TitlePathChars).c_str());
    auto* window = new DumpWindow(title);
    connect(window, &DumpWindow::CommandRequested, this, &DumpFrame::Command);
    connect(window, &DumpWindow::RetileWanted, this, &DumpFrame::RetileIfNeeded);
    connect(window, &DumpWindow::Closing, this, &DumpFrame::DumpClosed);
    App->ActiveDump = window;
    ++App->DumpCount;
    QMdiSubWindow* sub = ClientArea->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setStyle(ClientArea->TitleStyle());
    window->SetupWindow();
    AddRecentFile();
    ClientArea->PlaceNewWindow(sub);
    sub->show();
    window->setFocus();
    // A comparison is between the two windows it was started on.
    App->DiffActive = false;
    UpdateMenus();
    window->OpenFile(path);
    RetileIfNeeded();
    return window;
}

void DumpFrame::RetileIfNeeded() {
    if (!App->StayTiled || App->DumpCount <= 0 || App->Retiling)
        return;
    App->Retiling = true;
    if (App->DumpCount == 1) {
        // Posted, so the maximize happens after the message that asked for it.
        QPointer<DumpWindow> only = App->ActiveDump;
        QTimer::singleShot(0, this, [only] {
            if (only && only->SubWindow())
                only->SubWindow()->showMaximized();
        });
    } else {
        ClientArea->tileSubWindows();
    }
    App->Retiling = false;
}

void DumpFrame::DumpClosed(DumpWindow* window) {
    // Nothing may rearrange while the window goes; the tiling follows once it is gone.
    const bool stayTiled = App->StayTiled;
    App->StayTiled = false;
    if (App->ActiveDump == window)
        App->ActiveDump = nullptr;
    App->DumpCount = static_cast<int>(LongMax(0, App->DumpCount - 1));
    App->DiffActive = false;
    UpdateMenus();
    App->StayTiled = stayTiled;
    QTimer::singleShot(0, this, [this] {
        // With no window left the client has the keys, so F1 still gives help.
        if (App->DumpCount == 0)
            ClientArea->setFocus();
        RetileIfNeeded();
    });
}

void DumpFrame::SpoolerStatus(int jobsLeft) {
    if (App->Printing && jobsLeft == 0)
        App->SpoolerEmpty = true;
}

void DumpFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!isMinimized())
        RetileIfNeeded();
}

void DumpFrame::Done() {
    if (ShutDown)
        return;
    ShutDown = true;
    App->StayTiled = false;
    if (App->AutoRefresh)
        Refresh->Kill();
    ClientArea->closeAllSubWindows();
    SaveRecentFiles(ProfilePath(), Recents.Entries());
    if (App->HelpUsed)
        ShowHelp(HELP_QUIT, 0);
    if (FilterHook) {
        qApp->removeEventFilter(FilterHook.get());
        FilterHook.reset();
    }
}

// A long operation disables the frame while it runs. Closing the frame then stops the
// operation, and the frame closes as soon as the operation has wound up and enabled it.
void DumpFrame::closeEvent(QCloseEvent* event) {
    if (!isEnabled()) {
        App->UserAbort = true;
        CloseWanted = true;
        event->ignore();
        return;
    }
    Done();
    event->accept();
}

void DumpFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && isEnabled() && CloseWanted) {
        CloseWanted = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}
