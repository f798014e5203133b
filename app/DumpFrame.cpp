#include "app/DumpFrame.h"

#include "app/DumpApp.h"
#include "app/DumpClient.h"
#include "platform/Menu.h"
#include "resources/CommandIds.h"
#include "resources/Icons.h"
#include "resources/MenuTable.h"
#include "view/DumpWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int TitlePathChars = 40;
}

DumpFrame::DumpFrame() {
    setWindowTitle(QStringLiteral("Hexlark"));
    setObjectName(QStringLiteral("Hexlark Frame"));
    setWindowIcon(AppIcon());
    ClientArea = new DumpClient(this);
    setCentralWidget(ClientArea);
    Commands = new Menu(menuBar(), MainMenu(), this);
    connect(Commands, &Menu::Command, this, &DumpFrame::Command);
    connect(ClientArea, &QMdiArea::subWindowActivated, this, &DumpFrame::OnActivated);
    PlaceFromScreen();
}

DumpFrame::~DumpFrame() = default;

void DumpFrame::SetupWindow() {}

QRect FramePlacement(int cx, int cy) { return QRect(cx / 6 - 10, cy / 6, 4 * (cx / 6) + 20, 4 * (cy / 6)); }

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
    switch (id) {
    case CM_EXIT: close(); break;
    default: break;
    }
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
    // Linux names are case sensitive: the path is kept exactly as given.
    const QString title = QString::fromStdString(ShortenPath(path, TitlePathChars));
    auto* window = new DumpWindow(title);
    App->ActiveDump = window;
    ++App->DumpCount;
    QMdiSubWindow* sub = ClientArea->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(AppIcon());
    window->SetupWindow();
    sub->show();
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

void DumpFrame::closeEvent(QCloseEvent* event) {
    App->StayTiled = false;
    ClientArea->closeAllSubWindows();
    event->accept();
}
