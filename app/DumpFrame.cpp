#include "app/DumpFrame.h"

#include "app/DumpApp.h"
#include "app/DumpClient.h"
#include "app/FileMessages.h"
#include "app/Help.h"
#include "app/OpenDialog.h"
#include "app/RecentFiles.h"
#include "app/WindowMenu.h"
#include "platform/File.h"
#include "platform/HelpEngine.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/WindowTimer.h"
#include "resources/CommandIds.h"
#include "resources/HelpContexts.h"
#include "resources/Icons.h"
#include "resources/MenuTable.h"
#include "settings/Settings.h"
#include "view/DumpWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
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
    setWindowIcon(AppIcon());
    ClientArea = new DumpClient(this);
    setCentralWidget(ClientArea);
    Commands = new Menu(menuBar(), MainMenu(), this);
    WindowList = new WindowMenu(Commands->Popup(POPUP_WINDOW), ClientArea);
    Refresh = new WindowTimer(this);
    RecentList = std::make_unique<RecentFiles>(*Commands);
    connect(Refresh, &WindowTimer::Tick, this, &DumpFrame::RefreshAllDumps);
    connect(Commands, &Menu::Command, this, &DumpFrame::Command);
    connect(ClientArea, &QMdiArea::subWindowActivated, this, &DumpFrame::OnActivated);
    // Ctrl+F4 closes a sub-window by its own system menu; Ctrl+F6 goes to the next.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6), this), &QShortcut::activated,
            ClientArea, &QMdiArea::activateNextSubWindow);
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
    RecentList->Load(s.RecentFiles, App->RecentLast);
}

void DumpFrame::PlaceFromScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(FramePlacement(screen->geometry().width(), screen->geometry().height()));
}

std::vector<DumpWindow*> DumpFrame::DumpWindows() const {
    std::vector<DumpWindow*> out;
    for (QMdiSubWindow* sub : ClientArea->subWindowList())
        if (auto* w = qobject_cast<DumpWindow*>(sub->widget()))
            out.push_back(w);
    return out;
}

void DumpFrame::Command(int id) {
    if (App->DumpCount > 0 && App->ActiveDump && App->ActiveDump->Command(id))
        return;
    FrameCommand(id);
}

bool DumpFrame::FrameCommand(int id) {
    if (id >= CM_RECENTFIRST && id <= CM_RECENTLAST) {
        OpenRecent(id - CM_RECENTFIRST);
        return true;
    }
    switch (id) {
    case CM_OPEN: Open(); return true;
    case CM_EXIT: close(); return true;
    case CM_HEXOFFSETS: ToggleOption(App->HexOffsets, id); return true;
    case CM_LCHEX:
        ToggleOption(App->LCHex, id);
        App->HexDigits.SetLowerCase(App->LCHex);
        return true;
    case CM_FILLWINDOW: ToggleOption(App->FillWindow, id); return true;
    case CM_MULTISCROLL:
        Commands->Check(CM_MULTISCROLL, !App->Multi.MultiScroll);
        App->Multi.MultiScroll = !App->Multi.MultiScroll;
        return true;
    case CM_AUTOREFRESH: ToggleAutoRefresh(); return true;
    case CM_STAYTILED: ToggleStayTiled(); return true;
    case CM_CASCADECHILDREN: ClientArea->cascadeSubWindows(); return true;
    case CM_TILECHILDREN: ClientArea->tileSubWindows(); return true;
    case CM_ARRANGEICONS: ClientArea->ArrangeIcons(); return true;
    case CM_CLOSECHILDREN: CloseChildren(); return true;
    case CM_HELPINDEX: ShowHelp(HELP_INDEX, 0); return true;
    case CM_HELPCOMMANDS: ShowHelp(HELP_CONTEXT, HC_COMMANDS); return true;
    case CM_HELPHOWTO: ShowHelp(HELP_CONTEXT, HC_HOWTO); return true;
    case CM_HELPUSING: ShowHelp(HELP_HELPONHELP, 0); return true;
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
    App->OpenPath = RecentList->Entry(index);
    ReadOnlyFile file;
    if (file.Open(App->OpenPath)) {
        file.Close();
        OpenDumpWindow(App->OpenPath);
        return;
    }
    ShowCannotOpen(this, App->OpenPath);
}

void DumpFrame::AddRecentFile() {
    RecentList->AddRecentFile(App->OpenPath, App->RecentLast);
}

void DumpFrame::ToggleOption(bool& flag, int menuId) {
    Commands->Check(menuId, !flag);
    flag = !flag;
    for (DumpWindow* w : DumpWindows()) {
        w->ApplyLayout();
        w->viewport()->update();
    }
}

void DumpFrame::ToggleAutoRefresh() {
    if (App->AutoRefresh) {
        Refresh->Kill();
        Commands->Check(CM_AUTOREFRESH, false);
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
    Commands->Check(CM_AUTOREFRESH, true);
    App->AutoRefresh = true;
}

void DumpFrame::ToggleStayTiled() {
    Commands->Enable(CM_TILECHILDREN, App->StayTiled);
    Commands->Enable(CM_CASCADECHILDREN, App->StayTiled);
    Commands->Check(CM_STAYTILED, !App->StayTiled);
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

void DumpFrame::OnActivated(QMdiSubWindow* sub) {
    auto* next = sub ? qobject_cast<DumpWindow*>(sub->widget()) : nullptr;
    if (next == Activated)
        return;
    if (Activated)
        Activated->Activate(false);
    Activated = next;
    if (Activated)
        Activated->Activate(true);
}

DumpWindow* DumpFrame::OpenDumpWindow(const std::string& path) {
    App->OpenPath = path;
    // Linux names are case sensitive: the path is kept exactly as given.
    const QString title = QFile::decodeName(ShortenPath(path, TitlePathChars).c_str());
    auto* window = new DumpWindow(title);
    App->ActiveDump = window;
    ++App->DumpCount;
    QMdiSubWindow* sub = ClientArea->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(AppIcon());
    window->SetupWindow();
    ClientArea->PlaceNewWindow(sub);
    sub->show();
    window->setFocus();
    if (App->DumpCount == 1)
        EnableDumpMenus(true);
    if (App->DumpCount != 2)
        App->DiffActive = false;
    Commands->Enable(CM_DIFFERENCES, App->DumpCount == 2);
    Commands->Enable(CM_NEXTDIFF, false);
    window->OpenFile(path);
    RetileIfNeeded();
    return window;
}

void DumpFrame::EnableDumpMenus(bool enable) {
    Commands->EnablePopup(POPUP_SEARCH, enable);
    for (int id : {CM_INFO, CM_PRINT, CM_SYSTEMFONT, CM_COURIERFONT, CM_TERMINALFONT})
        Commands->Enable(id, enable);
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
    if (Activated == window)
        Activated = nullptr;
    App->DumpCount = static_cast<int>(LongMax(0, App->DumpCount - 1));
    if (App->DumpCount == 0)
        EnableDumpMenus(false);
    App->DiffActive = false;
    Commands->Enable(CM_DIFFERENCES, App->DumpCount == 2);
    Commands->Enable(CM_NEXTDIFF, false);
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
    SaveRecentFiles(ProfilePath(), RecentList->Entries(App->RecentLast));
    if (App->HelpUsed)
        ShowHelp(HELP_QUIT, 0);
    if (FilterHook) {
        qApp->removeEventFilter(FilterHook.get());
        FilterHook.reset();
    }
}

void DumpFrame::closeEvent(QCloseEvent* event) {
    Done();
    event->accept();
}
