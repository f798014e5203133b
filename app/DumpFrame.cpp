#include "app/DumpFrame.h"

#include "app/AboutCommand.h"
#include "app/DumpClient.h"
#include "app/FileDrop.h"
#include "app/OpenDialog.h"
#include "app/RecentMenu.h"
#include "app/StartQueue.h"
#include "app/WindowKeys.h"
#include "app/WindowMenu.h"
#include "compare/DiffListWindow.h"
#include "compare/DifferencesCommand.h"
#include "core/CommandIds.h"
#include "core/File.h"
#include "core/HelpContexts.h"
#include "edit/CopyCommand.h"
#include "inspect/InspectorWindow.h"
#include "structure/StructureWindow.h"
#include "platform/Help.h"
#include "platform/HelpFile.h"
#include "platform/Intl.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/OuterGeometry.h"
#include "platform/WindowSight.h"
#include "platform/WindowTimer.h"
#include "print/PrintCommand.h"
#include "resources/Icons.h"
#include "search/FindAllCommand.h"
#include "search/FindCommand.h"
#include "search/MatchListModel.h"
#include "search/MatchesWindow.h"
#include "search/GotoCommand.h"
#include "settings/KeptOptions.h"
#include "settings/EncodingCommand.h"
#include "settings/PreferencesCommand.h"
#include "settings/Settings.h"
#include "view/DumpWindow.h"
#include "view/FileMessages.h"
#include "view/TextAccessible.h"
#include "widgets/AbortDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {
constexpr int TitlePathChars = 40;
} // namespace

QRect FramePlacement(int cx, int cy) {
    return QRect(cx / 6 - 10, cy / 6, 4 * (cx / 6) + 20, 4 * (cy / 6));
}

DumpFrame::DumpFrame() {
    StartHelp(FindHelpFile(ProgramPath()));
    Opts.Intl = ReadIntl();
    InstallAccessibility();
    setWindowTitle(QStringLiteral("Hexlark"));
    setObjectName(QStringLiteral("Hexlark Frame"));
    // Every window of the program shows the icon, help's too, which has no parent.
    QApplication::setWindowIcon(AppIcon());
    ClientArea = new DumpClient(this);
    setCentralWidget(ClientArea);
    Commands = new Menu(menuBar(), MenuOf(Table()), this);
    WindowList = new WindowMenu(Commands->Popup(WindowPopup), ClientArea);
    Refresh = new WindowTimer(this);
    RecentItems = std::make_unique<RecentMenu>(*Commands);
    Find = std::make_unique<FindCommand>(this, Opts);
    FindAll = std::make_unique<FindAllCommand>(
        this, Opts, *Find, [this] { UpdateMenus(); }, [this] { ShowMatchesOnStrips(); });
    Goto = std::make_unique<GotoCommand>(this, Opts);
    Print = std::make_unique<PrintCommand>(this, Opts);
    Preferences = std::make_unique<PreferencesCommand>(this, Opts, *Refresh);
    Encoding = std::make_unique<EncodingCommand>(this, Opts);
    About = std::make_unique<AboutCommand>(this);
    Differences = std::make_unique<DifferencesCommand>(this, Opts, [this] { UpdateMenus(); });
    Copy = std::make_unique<CopyCommand>(this, Opts);
    Queue = new StartQueue(this, [this](const StartRequest& request) { OpenStart(request); });
    connect(Refresh, &WindowTimer::Tick, this, &DumpFrame::RefreshAllDumps);
    connect(Commands, &Menu::Command, this, &DumpFrame::Command);
    connect(ClientArea, &QMdiArea::subWindowActivated, this, &DumpFrame::OnActivated);
    InstallWindowKeys(this, ClientArea);
    setAcceptDrops(true);
    // Placing makes the native window once the layout has given its minimum size; the
    // watch on its exposure needs that window.
    PlaceFromScreen();
    qApp->installEventFilter(this);
    Sight = new WindowSight(this);
    // What was shown before may be old: the window system shows the last picture again.
    connect(Sight, &WindowSight::Shown, this, &DumpFrame::RefreshAllDumps);
    UpdateMenus();
    FilterHook = std::make_unique<HelpInputFilter>(ClientArea);
    qApp->installEventFilter(FilterHook.get());
    LoadSettings();
}

DumpFrame::~DumpFrame() {
    Done();
}

void DumpFrame::LoadSettings() {
    const ProfileSettings s = ReadSettings(IniProfile::Load(ProfilePath()));
    // The values go in first: the interval is in place before Auto-Refresh's timer takes
    // it. Then each flag stored as on is switched on by its own command.
    TakeAtStart(s.Options, Opts);
    for (int command : SwitchedOnAtStart(s.Options))
        Command(command);
    Recents.Load(s.RecentFiles);
    RecentItems->Show(Recents);
    UpdateMenus();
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
    return DumpCount > 0 ? ActiveDump.data() : nullptr;
}

CommandState DumpFrame::StateNow() const {
    return {DumpCount, ActiveWindow(), Find->CanFindAgain(), Differences->Active(), &Opts};
}

void DumpFrame::Command(int id) {
    // While a long operation runs the frame is disabled; a command queued before that
    // must not start a second one.
    if (!isEnabled() || !IsEnabled(Table(), id, StateNow()))
        return;
    if (id >= CM_RECENTFIRST && id <= CM_RECENTLAST) {
        OpenRecent(id - CM_RECENTFIRST);
    } else if (const CommandRow* row = RowOf(Table(), id)) {
        row->Run(*this, ActiveWindow());
    }
    UpdateMenus();
}

void DumpFrame::WindowKey(int key, Qt::KeyboardModifiers modifiers) {
    if (const int id = CommandForKey(Table(), key, modifiers, StateNow()))
        Command(id);
}

// The menu bar keeps the keys after a menu closed with Esc, its title lit, and passes on
// those it does not use: a command's key acts as in the dump window, which then has the
// keys again.
void DumpFrame::keyPressEvent(QKeyEvent* event) {
    const int id = CommandForKey(Table(), event->key(), event->modifiers(), StateNow());
    if (id == 0) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
    FocusActiveWindow();
    Command(id);
}

void DumpFrame::UpdateMenus() {
    const CommandState state = StateNow();
    for (const CommandPopup& popup : Table()) {
        Commands->EnablePopup(QString::fromUtf8(popup.Text),
                              !popup.Enabled || popup.Enabled(state));
        for (const CommandRow& row : popup.Rows) {
            if (row.Id == 0)
                continue;
            Commands->Enable(row.Id, IsRowEnabled(row, state));
            if (row.Checked)
                Commands->Check(row.Id, row.Checked(state));
        }
    }
}

void DumpFrame::Open() {
    const HelpScope help(HC_OPEN);
    std::string path(1, '*'); // every file
    OpenDialog dialog(this, path, Opts.Intl);
    if (dialog.exec() == QDialog::Accepted)
        OpenDumpWindow(path);
}

void DumpFrame::OpenRecent(int index) {
    OpenChecked(Recents.Entry(index));
}

DumpWindow* DumpFrame::OpenChecked(const std::string& path) {
    ReadOnlyFile file;
    if (file.Open(path)) {
        file.Close();
        return OpenDumpWindow(path);
    }
    ShowCannotOpen(this, path);
    return nullptr;
}

void DumpFrame::OpenStart(const StartRequest& request) {
    // A window may close while a message box is up, its file gone at a repaint.
    std::vector<QPointer<DumpWindow>> opened;
    for (const std::string& path : request.Files)
        if (DumpWindow* w = OpenChecked(path))
            opened.emplace_back(w);
    if (request.GoTo) {
        const QString shown = QString::fromStdString(request.OffsetText);
        for (const QPointer<DumpWindow>& w : opened)
            if (w)
                Goto->GoTo(*w, request.Offset, shown);
    }
    if (request.Differences && opened.size() == 2 && opened[0] && opened[1])
        Differences->Run({opened[0], opened[1]});
    UpdateMenus();
}

void DumpFrame::TakeHandedOver(const StartRequest& request) {
    Queue->Then([this] {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
    });
    Queue->Take(request);
}

// A drop copies: the file stays where it is, whatever the source offers.
void DumpFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void DumpFrame::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

// A disabled widget is passed no drags, and the window system sends none to a window a
// dialog blocks. While the frame is busy so, a file dropped on any of the program's
// windows is taken from the native window all the same, and waits in the start queue
// until the frame is free.
bool DumpFrame::eventFilter(QObject* watched, QEvent* event) {
    // Every event of the program passes here: the type is looked at before anything else.
    const QEvent::Type type = event->type();
    const bool drag = type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
    if (!drag || !watched->isWindowType() || !Queue->Busy() ||
        !static_cast<QDropEvent*>(event)->mimeData()->hasUrls())
        return QMainWindow::eventFilter(watched, event);
    switch (type) {
    case QEvent::DragEnter: dragEnterEvent(static_cast<QDragEnterEvent*>(event)); return true;
    case QEvent::DragMove: dragMoveEvent(static_cast<QDragMoveEvent*>(event)); return true;
    case QEvent::Drop: dropEvent(static_cast<QDropEvent*>(event)); return true;
    default: return QMainWindow::eventFilter(watched, event);
    }
}

void DumpFrame::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls())
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const FileDrop drop = SortDrop(event->mimeData()->urls());
    StartRequest request;
    request.Files = drop.Files;
    // After the drop has ended for the source: opening shows messages of its own.
    QTimer::singleShot(0, this, [this, request, refused = drop.Refused] {
        if (!request.Files.empty())
            Queue->Take(request);
        if (!refused.empty())
            Queue->Then([this, refused] { ShowRefusedDrop(this, refused); });
    });
}

void DumpFrame::AddRecentFile(const std::string& path) {
    Recents.AddRecentFile(path);
    RecentItems->Show(Recents);
}

void DumpFrame::ToggleOption(bool& flag) {
    flag = !flag;
    emit Opts.Changed();
}

void DumpFrame::ToggleKept(int command) {
    const KeptOption& option = *OptionSwitchedBy(command);
    const FlagAccess& flag = std::get<KeptFlag>(option.Kind).Member;
    flag.Set(Opts, !flag.Get(Opts));
    emit Opts.Changed();
    // Like the recent files, a profile that cannot be written keeps the old value quietly.
    SaveFlag(ProfilePath(), option.Key, flag.Get(Opts));
}

void DumpFrame::ToggleAutoRefresh() {
    if (Opts.AutoRefresh) {
        Refresh->Kill();
        Opts.AutoRefresh = false;
        return;
    }
    if (!Refresh->Set(Opts.Interval)) {
        ShowWarning(this,
                    QStringLiteral("No system timers are free. Try closing other applications that "
                                   "are using timers, and then select Auto-Refresh again."),
                    QStringLiteral("Hexlark: Auto-Refresh Error"));
        return;
    }
    Opts.AutoRefresh = true;
}

void DumpFrame::ToggleStayTiled() {
    Opts.StayTiled = !Opts.StayTiled;
    RetileIfNeeded();
}

InspectorWindow* DumpFrame::DataInspector() const {
    return Inspector;
}

void DumpFrame::ShowInspector() {
    if (!Inspector) {
        Inspector = new InspectorWindow(this);
        // Beside the frame where the screen has room, else at the screen's right edge,
        // over the end of the lines rather than their start; whole on the screen, its
        // values scrolled where they do not fit.
        const QSize size = Inspector->sizeHint();
        const QRect f = frameGeometry();
        const QRect room = screen() ? screen()->availableGeometry() : f;
        PlaceScrolling(Inspector,
                       QPoint(std::min(f.right() + 8, room.right() + 1 - size.width()), f.top() + 80),
                       size, Inspector->ScrollBarWidth());
    }
    Inspector->Follow(ActiveWindow());
    Inspector->show();
    Inspector->raise();
}

StructureWindow* DumpFrame::Structure() const {
    return StructureView;
}

void DumpFrame::ShowStructure() {
    if (!StructureView) {
        StructureView = new StructureWindow(this, Opts);
        connect(StructureView, &StructureWindow::FoldersChanged, this, [this] {
            SaveText(ProfilePath(), OptionKeeping(&OptionValues::FormatFolders)->Key, Opts.FormatFolders);
        });
        // Beside the frame on its left where the screen has room (the inspector has its
        // right), else at the screen's right edge: over the end of the lines, not over the
        // offsets and first bytes whose fields it marks.
        const QSize size = StructureView->size();
        const QRect f = frameGeometry();
        const QRect room = screen() ? screen()->availableGeometry() : f;
        const int beside = f.left() - 8 - size.width();
        const int x = beside >= room.left() ? beside : std::max(room.left(), room.right() + 1 - size.width());
        SetOuterGeometry(StructureView, QRect(x, f.top() + 40, size.width(), size.height()));
    }
    StructureView->Follow(ActiveWindow());
    StructureView->show();
    StructureView->raise();
}

void DumpFrame::CloseChildren() {
    const bool stayTiled = Opts.StayTiled;
    Opts.StayTiled = false;
    ClientArea->closeAllSubWindows();
    Opts.StayTiled = stayTiled;
}

void DumpFrame::RefreshAllDumps() {
    if (!Sight->Seen())
        return;
    // A window wholly behind others in the client is repainted as it comes forward.
    for (DumpWindow* w : DumpWindows())
        if (!w->viewport()->visibleRegion().isEmpty())
            w->viewport()->update();
}

// The last dump window activated stays the active one while the frame itself is
// inactive, as under a dialog.
void DumpFrame::OnActivated(QMdiSubWindow* sub) {
    if (auto* next = sub ? qobject_cast<DumpWindow*>(sub->widget()) : nullptr) {
        ActiveDump = next;
        if (Inspector)
            Inspector->Follow(next);
        if (StructureView)
            StructureView->Follow(next);
        UpdateMenus();
    }
}

DumpWindow* DumpFrame::OpenDumpWindow(const std::string& path) {
    // Linux names are case sensitive: the path is kept exactly as given, and the title
    // shows its control characters as escapes, on one line.
    const QString title = QString::fromStdString(EscapeControls(ShortenPath(path, TitlePathChars)));
    auto* window = new DumpWindow(title, Opts, Faces);
    connect(window, &DumpWindow::KeyUnused, this, &DumpFrame::WindowKey);
    connect(window, &DumpWindow::RetileWanted, this, &DumpFrame::RetileIfNeeded);
    connect(window, &DumpWindow::Closing, this, &DumpFrame::DumpClosed);
    connect(window, &DumpWindow::MarkChanged, this, &DumpFrame::UpdateMenus);
    ActiveDump = window;
    ++DumpCount;
    QMdiSubWindow* sub = ClientArea->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setStyle(ClientArea->TitleStyle());
    window->SetupWindow();
    AddRecentFile(path);
    ClientArea->PlaceNewWindow(sub);
    sub->show();
    window->setFocus();
    // A comparison is between the two windows it was started on.
    Differences->Reset();
    UpdateMenus();
    window->OpenFile(path);
    RetileIfNeeded();
    return window;
}

void DumpFrame::RetileIfNeeded() {
    if (!Opts.StayTiled || DumpCount <= 0 || Retiling)
        return;
    Retiling = true;
    if (DumpCount == 1) {
        // Posted, so the maximize happens after the event that asked for it; a second
        // window opened meanwhile, as from a command line, has been tiled instead.
        QPointer<DumpWindow> only = ActiveDump;
        QTimer::singleShot(0, this, [this, only] {
            if (only && only->SubWindow() && DumpCount == 1)
                only->SubWindow()->showMaximized();
        });
    } else {
        ClientArea->tileSubWindows();
    }
    Retiling = false;
}

void DumpFrame::DumpClosed(DumpWindow* window) {
    // Nothing may rearrange while the window goes; the tiling follows once it is gone.
    const bool stayTiled = Opts.StayTiled;
    Opts.StayTiled = false;
    if (ActiveDump == window)
        ActiveDump = nullptr;
    DumpCount = std::max(0, DumpCount - 1);
    if (Inspector)
        Inspector->Follow(ActiveWindow());
    if (StructureView)
        StructureView->Follow(ActiveWindow());
    Differences->Reset();
    UpdateMenus();
    Opts.StayTiled = stayTiled;
    QTimer::singleShot(0, this, [this] {
        // With no window left the client has the keys, so F1 still gives help.
        if (DumpCount == 0)
            FocusActiveWindow();
        RetileIfNeeded();
    });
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
    Opts.StayTiled = false;
    if (Opts.AutoRefresh)
        Refresh->Kill();
    ClientArea->closeAllSubWindows();
    if (Inspector)
        Inspector->close();
    if (MatchesWindow* matches = FindAll->List())
        matches->close();
    if (DiffListWindow* differences = Differences->ListWindow())
        differences->close();
    if (StructureView)
        StructureView->close();
    SaveRecentFiles(ProfilePath(), Recents.Entries());
    Help::Quit();
    if (FilterHook) {
        qApp->removeEventFilter(FilterHook.get());
        FilterHook.reset();
    }
}

// A long operation disables the frame while it runs. Closing the frame then asks its
// progress dialog to stop the operation, and the frame closes as soon as the operation has
// wound up and enabled it.
void DumpFrame::closeEvent(QCloseEvent* event) {
    if (!isEnabled()) {
        for (AbortDialog* progress : findChildren<AbortDialog*>())
            progress->Cancel();
        CloseWanted = true;
        event->ignore();
        return;
    }
    Done();
    event->accept();
}

void DumpFrame::FocusActiveWindow() {
    if (DumpWindow* active = ActiveWindow())
        active->setFocus(Qt::ActiveWindowFocusReason);
    else
        ClientArea->setFocus(Qt::ActiveWindowFocusReason);
}

void DumpFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // However the frame comes to the front again (from the window manager, a click on its
    // title, a dialog or another window closing), the keys go where the commands act.
    // Qt would give them back to whichever widget of the frame had them last, which may
    // be the client or a sub-window's frame, where F4 and the other keys of the dump are
    // lost.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FocusActiveWindow();
    if (event->type() != QEvent::EnabledChange || !isEnabled())
        return;
    if (CloseWanted) {
        CloseWanted = false;
        // The close comes first: files handed over meanwhile are not opened.
        Queue->Stop();
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void DumpFrame::ShowListsOnStrips() {
    ShowMatchesOnStrips();
    if (DiffListWindow* differences = Differences->ListWindow())
        differences->Update();
}

void DumpFrame::ShowMatchesOnStrips() {
    // A strip that is not shown is handed nothing: a million matches cost a copy each time.
    if (!Opts.OverviewStrip)
        return;
    MatchesWindow* matches = FindAll->List();
    DumpWindow* window = matches ? matches->Dump() : nullptr;
    if (StripMatchesOf && StripMatchesOf != window)
        StripMatchesOf->SetStripMatches({});
    if (!window) {
        StripMatchesOf = nullptr;
        return;
    }
    // A list that has grown since gives only its new rows, which a million rows make worth it.
    const int rows = matches->Rows()->rowCount();
    if (window == StripMatchesOf && matches->Generation() == StripMatchesGeneration &&
        StripMatchesHanded <= rows)
        window->AddStripMatches(matches->MatchRuns(StripMatchesHanded));
    else
        window->SetStripMatches(matches->MatchRuns());
    StripMatchesOf = window;
    StripMatchesGeneration = matches->Generation();
    StripMatchesHanded = rows;
}
