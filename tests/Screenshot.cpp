// Renders a scene of the program into a PNG, for the README's tour:
//   hexlark_screenshot [--dark] SCENE OUTPUT.png WIDTHxHEIGHT [FILE...]
// The files are opened in order, tiled (one is maximized); SCENE is one of the table
// below, which says what each shows. Runs on the offscreen platform, so it needs no
// display. With --dark the program wears the Fusion style with a dark palette, as a
// desktop's dark colour scheme gives it; QT_SCALE_FACTOR draws it for a high-DPI screen.

#include "app/AboutDialog.h"
#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "app/OpenDialog.h"
#include "compare/DiffListWindow.h"
#include "compare/DifferencesCommand.h"
#include "core/CommandIds.h"
#include "core/HelpContexts.h"
#include "inspect/InfoWindow.h"
#include "inspect/InspectorWindow.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBox.h"
#include "platform/RuntimeFolder.h"
#include "print/PrintDialog.h"
#include "search/FindAllCommand.h"
#include "search/FindCommand.h"
#include "search/FindDialog.h"
#include "search/FindDialogTable.h"
#include "search/GotoCommand.h"
#include "search/GotoDialog.h"
#include "search/MatchListModel.h"
#include "search/MatchesWindow.h"
#include "settings/PrefDialog.h"
#include "structure/StructureWindow.h"
#include "view/DumpWindow.h"
#include "widgets/AbortDialog.h"
#include "widgets/ResultListView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QTemporaryDir>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// The dark palette of a desktop's dark scheme, as GNOME's Adwaita dark gives it to Qt's
// Fusion style.
QPalette DarkPalette() {
    const QColor window(0x2d, 0x2d, 0x2d), base(0x1e, 0x1e, 0x1e), text(0xee, 0xee, 0xee);
    const QColor disabled(0x8a, 0x8a, 0x8a), highlight(0x15, 0x53, 0x9e);
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window.lighter(120));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(0x78, 0xae, 0xed));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, window.lighter(150));
    p.setColor(QPalette::Midlight, window.lighter(125));
    p.setColor(QPalette::Mid, window.darker(125));
    p.setColor(QPalette::Dark, window.darker(200));
    p.setColor(QPalette::Shadow, Qt::black);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Disabled, QPalette::Highlight, window.lighter(130));
    return p;
}

// What a scene has to work with: the frame with the files open, the size of the picture
// and the last file; and what the dialogs it shows keep while they are up.
struct Stage {
    DumpFrame& Frame;
    int Width;
    int Height;
    std::string LastFile;
    std::string OpenPath = "*"; // the Open dialog's pattern, then its choice
    bool OemWarned = false;     // the Print dialog's
};

// What the picture is made of.
struct Shot {
    QWidget* Target = nullptr;       // grabbed; the frame when null
    QPointer<QDialog> Dialog;        // shown and grabbed; the Print dialog goes with its window
    QWidget* Beside = nullptr;       // a tool window drawn to the right of the frame
    AbortDialog* Progress = nullptr; // drawn where it stands over the frame
};

// Find All for the hex pattern, the dialog answered as a user would, until the list is whole.
MatchesWindow* FindAll(DumpFrame& frame, const QString& hex, bool matchCase) {
    QTimer::singleShot(0, [hex, matchCase] {
        if (auto* d = qobject_cast<FindDialog*>(QApplication::activeModalWidget())) {
            d->SetItemText(ID_FINDHEX, hex);
            d->Check(ID_MATCHCASE, matchCase);
            d->ItemAs<QAbstractButton>(ID_OK)->click();
        }
    });
    frame.Command(CM_FINDALL);
    MatchesWindow* list = frame.AllMatches().List();
    while (list->Scanning())
        QApplication::processEvents();
    list->Update();
    return list;
}

// Another program writes to the file the active window shows at its end: a field in view
// changes, and a record is added.
void WriteWhileShown(DumpFrame& frame, const std::string& name) {
    frame.Command(CM_END);
    DumpWindow* dump = frame.ActiveWindow();
    dump->viewport()->repaint();
    std::fstream file(name, std::ios::in | std::ios::out | std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const auto line = static_cast<std::size_t>(dump->State().BytesPerLine);
    if (bytes.size() >= 64 && bytes.size() > 7 * line) {
        file.clear();
        file.seekp(static_cast<std::streamoff>(bytes.size() - 7 * line + 5));
        file.write("\x5A\xA5", 2);
        file.seekp(0, std::ios::end);
        file.write(bytes.data() + bytes.size() - 64, 64);
    }
    file.close();
    dump->viewport()->repaint(); // takes in the new size
    dump->viewport()->repaint();
}

// One picture of the tour: its name on the command line, what it shows, and what it does
// to the frame to show it.
struct Scene {
    const char* Name;
    const char* Shows;
    // Without a file open, a scene that needs one shows the frame as it is.
    bool NeedsFile;
    void (*SetUp)(Stage& stage, Shot& shot); // null: the frame as it is
};

const Scene Scenes[] = {
    {"frame", "the frame with the files open, tiled", false, nullptr},
    {"differences",
     "the frame after Differences on two files, each window showing its differing stretch", false,
     [](Stage& stage, Shot&) {
         // The question is answered with OK, as a user would.
         MessageBoxes().Show = [](QWidget*, const ShownMessage&) {
             return true;
         };
         stage.Frame.Command(CM_DIFFERENCES);
     }},
    {"info", "the File Information window of the last file", true,
     [](Stage& stage, Shot& shot) {
         stage.Frame.Command(CM_INFO);
         shot.Target = InfoWindow::Of(*stage.Frame.ActiveWindow());
     }},
    {"open", "the Open dialog in the current folder", false,
     [](Stage& stage, Shot& shot) {
         shot.Dialog = new OpenDialog(&stage.Frame, stage.OpenPath, stage.Frame.Options().Intl);
     }},
    {"help", "the help viewer on the Open dialog's topic", false,
     [](Stage& stage, Shot& shot) {
         auto* viewer = new HelpViewer;
         viewer->resize(stage.Width, stage.Height);
         // The program's help file, beside the program one folder up.
         const QString file =
             QApplication::applicationDirPath() + QStringLiteral("/../hexlark.hlp");
         viewer->ShowContext(file.toStdString(), HC_OPEN);
         shot.Target = viewer;
     }},
    {"prefs", "the Preferences dialog", false,
     [](Stage& stage, Shot& shot) {
         shot.Dialog = new PrefDialog(&stage.Frame, stage.Frame.Options());
     }},
    {"about", "the About box", false,
     [](Stage& stage, Shot& shot) {
         shot.Dialog = new AboutDialog(&stage.Frame);
     }},
    {"find", "the Find dialog with a short history", false,
     [](Stage& stage, Shot& shot) {
         FindState& find = stage.Frame.Finder().State();
         find.FindHistory[0] = "7F454C46";
         find.FindHistory[1] = "48656C6C6F";
         find.FindLast = find.FindCurrent = 1;
         shot.Dialog =
             new FindDialog(&stage.Frame, true, find, stage.Frame.Options(), stage.Frame.Fonts());
     }},
    {"goto", "the Go To dialog with a short history", true,
     [](Stage& stage, Shot& shot) {
         stage.Frame.Command(CM_HEXOFFSETS);
         GotoState& offsets = stage.Frame.GoTo().State();
         offsets.GotoHistory = {0x40, 0x1F30};
         offsets.GotoLast = offsets.GotoCurrent = 1;
         const DumpState& s = stage.Frame.ActiveWindow()->State();
         shot.Dialog = new GotoDialog(&stage.Frame, s.FileSize, s.OffsetDigits, offsets,
                                      stage.Frame.Options(), stage.Frame.Fonts());
     }},
    {"progress",
     "the frame with a search's progress dialog over it, 73% of the way through the last file",
     true,
     [](Stage& stage, Shot& shot) {
         stage.Frame.Command(CM_HEXOFFSETS);
         shot.Progress = new AbortDialog(&stage.Frame, stage.Frame.Options());
         shot.Progress->Begin(ProgressText::FindCaption, ProgressText::Searching);
         const Long size = stage.Frame.ActiveWindow()->State().FileSize;
         shot.Progress->ShowProgress(size / 100 * 73, size, true);
     }},
    {"print", "the Print dialog of the last file, on the default printer", true,
     [](Stage& stage, Shot& shot) {
         shot.Dialog =
             new PrintDialog(*stage.Frame.ActiveWindow(), stage.Frame.Options(), stage.OemWarned);
     }},
    {"watch",
     "Highlight Changes and Follow End of File on, the last file shown at its end while the "
     "scene writes to it: two of its bytes in view change and its last 64 bytes are added "
     "again; give it a copy you can spare",
     true,
     [](Stage& stage, Shot&) {
         DumpFrame* frame = &stage.Frame;
         frame->Command(CM_HEXOFFSETS);
         frame->Command(CM_HIGHLIGHTCHANGES);
         frame->Command(CM_FOLLOWEND);
         // Once the window is drawn at its size, at its end.
         QTimer::singleShot(100, [frame, name = stage.LastFile] { WriteWhileShown(*frame, name); });
     }},
    {"inspector",
     "the frame with 8 bytes marked at offset 0x18 of the last file, the Data Inspector beside it",
     true,
     [](Stage& stage, Shot& shot) {
         stage.Frame.Command(CM_HEXOFFSETS);
         stage.Frame.ActiveWindow()->SetMark({0x18, 8, 0});
         stage.Frame.ActiveWindow()->viewport()->update();
         stage.Frame.Command(CM_INSPECTOR);
         shot.Beside = stage.Frame.DataInspector();
     }},
    {"structure",
     "the Structure window beside the frame, the last file read by the format the format folders "
     "give it, with the field at offset 0x10 marked (give XDG_DATA_HOME a hexlark/formats folder)",
     true,
     [](Stage& stage, Shot& shot) {
         stage.Frame.Command(CM_HEXOFFSETS);
         stage.Frame.Command(CM_STRUCTURE);
         StructureWindow* structure = stage.Frame.Structure();
         shot.Beside = structure;
         DumpWindow* dump = stage.Frame.ActiveWindow();
         // Once the tree is shown, a mark in the dump opens the rows down to its field.
         QObject::connect(structure, &StructureWindow::Shown, dump, [dump] {
             dump->SetMark({0x10, 4, 0});
             dump->ShowMark(false);
         }, Qt::SingleShotConnection);
     }},
    {"encoding",
     "the last file in the text encoding UTF-16LE, as a Windows resource or a UTF-16 text is "
     "read, its characters drawn in their lead bytes' cells",
     true,
     [](Stage& stage, Shot&) {
         stage.Frame.Command(CM_HEXOFFSETS);
         stage.Frame.ActiveWindow()->SetEncoding("UTF-16LE");
     }},
    {"findall",
     "the frame after Find All for \"the\", ignoring case, the Matches window beside it with "
     "the fourth match chosen",
     true,
     [](Stage& stage, Shot& shot) {
         MatchesWindow* list = FindAll(stage.Frame, QStringLiteral("746865"), false);
         list->List()->selectRow(3);
         shot.Beside = list;
     }},
    {"strip",
     "the frame with Overview Strip on after Find All for \"Auto-Refresh\", its middle match "
     "chosen: the matches beside the scroll bar, and the part of the file in view",
     true,
     [](Stage& stage, Shot&) {
         stage.Frame.Command(CM_OVERVIEWSTRIP);
         MatchesWindow* list = FindAll(stage.Frame, QStringLiteral("4175746F2D52656672657368"), true);
         list->MarkRow(list->Rows()->rowCount() / 2);
         list->hide();
     }},
    {"difflist",
     "the frame after List Differences on two files, the Differences window beside it with "
     "the second difference chosen",
     false,
     [](Stage& stage, Shot& shot) {
         stage.Frame.Command(CM_LISTDIFFERENCES);
         DiffListWindow* list = stage.Frame.Comparer().ListWindow();
         if (!list)
             return;
         while (list->Scanning())
             QApplication::processEvents();
         list->Update();
         list->List()->selectRow(1);
         shot.Beside = list;
     }},
    {"matches",
     "the frame after Find Again for \"the\", ignoring case, with every match in view highlighted",
     true,
     [](Stage& stage, Shot&) {
         FindState& find = stage.Frame.Finder().State();
         find.FindHistory[0] = "746865";
         find.FindLast = find.FindCurrent = 0;
         find.FindFrom = SearchFrom::CurrentForward;
         find.FindMatchCase = false;
         find.CanFindAgain = true;
         stage.Frame.Command(CM_FINDAGAIN);
     }},
};

const Scene* SceneNamed(std::string_view name) {
    const auto* found = std::find_if(std::begin(Scenes), std::end(Scenes),
                                     [name](const Scene& s) { return s.Name == name; });
    return found == std::end(Scenes) ? nullptr : found;
}

int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--dark] SCENE OUTPUT.png WIDTHxHEIGHT [FILE...]\nSCENE is\n",
                 program);
    for (const Scene& s : Scenes)
        std::fprintf(stderr, "  %-12s %s\n", s.Name, s.Shows);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const bool dark = argc > 1 && std::strcmp(argv[1], "--dark") == 0;
    if (dark) {
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    const Scene* scene = argc < 4 ? nullptr : SceneNamed(argv[1]);
    if (!scene)
        return Usage(argv[0]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The files shown here are not the user's recent files: keep the profile elsewhere.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    const RuntimeFolder runtime;
    QApplication app(argc, argv);
    if (dark) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(DarkPalette());
    }
    DumpFrame theFrame;
    DumpFrame* frame = &theFrame;
    Stage stage{*frame, 0, 0, argc > 4 ? argv[argc - 1] : ""};
    if (std::sscanf(argv[3], "%dx%d", &stage.Width, &stage.Height) == 2)
        frame->resize(stage.Width, stage.Height);
    frame->show();
    for (int i = 4; i < argc; ++i)
        frame->OpenDumpWindow(argv[i]);
    if (argc > 5)
        frame->Client()->tileSubWindows();
    else if (argc == 5)
        frame->Client()->activeSubWindow()->showMaximized();

    Shot shot;
    if (scene->SetUp && (!scene->NeedsFile || frame->DumpWindowCount() > 0))
        scene->SetUp(stage, shot);
    if (shot.Dialog) {
        shot.Dialog->show();
        shot.Target = shot.Dialog;
    }
    QWidget* target = shot.Target ? shot.Target : frame;
    QTimer::singleShot(300, [&] {
        QPixmap picture = target->grab();
        if (shot.Beside) {
            const QPixmap tool = shot.Beside->grab();
            QPixmap both(picture.width() + 12 + tool.width(),
                         std::max(picture.height(), 40 + tool.height()));
            both.fill(Qt::transparent);
            QPainter p(&both);
            p.drawPixmap(0, 0, picture);
            p.drawPixmap(picture.width() + 12, 40, tool);
            picture = both;
        }
        if (shot.Progress) {
            // The dialog is a window of its own: put it where it stands over the frame.
            QPainter p(&picture);
            p.drawPixmap(shot.Progress->frameGeometry().topLeft() -
                             frame->frameGeometry().topLeft(),
                         shot.Progress->grab());
        }
        picture.save(QString::fromLocal8Bit(argv[2]));
        if (shot.Progress)
            shot.Progress->End(); // a frame under a running operation does not close
        QApplication::quit();
    });
    const int rc = QApplication::exec();
    delete shot.Dialog.data();
    delete shot.Progress;
    return rc;
}
