// Renders a scene of the program into a PNG, for the README's tour:
//   hexlark_screenshot [--dark] SCENE OUTPUT.png WIDTHxHEIGHT [FILE...]
// SCENE is "frame" (the frame with the files open, tiled), "differences" (the same after
// Differences on two files, each window showing its differing stretch), "info" (the File
// Information window of the last file), "open" (the Open dialog in the current folder),
// "help" (the help viewer on the Open dialog's topic), "prefs" (the Preferences dialog),
// "about" (the About box), "find" and "goto" (those dialogs with a short history),
// "progress" (the frame with a search's progress dialog over it, 73% of the way through the
// last file), "print" (the Print dialog of the last file, on the default printer),
// "watch" (Highlight Changes and Follow End of File on, the last file shown at its end while
// the scene writes to it: two of its bytes in view change and its last 64 bytes are added
// again; give it a copy you can spare), "inspector" (the frame with 8 bytes marked at
// offset 0x18 of the last file and the Data Inspector beside it) or "matches" (the frame
// after Find Again for "the", ignoring case, with every match in view highlighted). Runs
// on the offscreen platform, so it needs no display. With --dark the program wears the
// Fusion style with a dark palette, as a desktop's dark colour scheme gives it;
// QT_SCALE_FACTOR draws it for a high-DPI screen.

#include "app/AboutDialog.h"
#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "app/OpenDialog.h"
#include "core/CommandIds.h"
#include "core/HelpContexts.h"
#include "inspect/InfoWindow.h"
#include "inspect/InspectorWindow.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBox.h"
#include "platform/RuntimeFolder.h"
#include "print/PrintDialog.h"
#include "search/FindCommand.h"
#include "search/FindDialog.h"
#include "search/GotoCommand.h"
#include "search/GotoDialog.h"
#include "settings/PrefDialog.h"
#include "view/DumpWindow.h"
#include "widgets/AbortDialog.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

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

} // namespace

int main(int argc, char** argv) {
    const bool dark = argc > 1 && std::strcmp(argv[1], "--dark") == 0;
    if (dark) {
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s [--dark] frame|differences|info|open|help|prefs|about|find|goto|"
                     "progress|print|watch|inspector|matches OUTPUT.png WIDTHxHEIGHT [FILE...]\n",
                     argv[0]);
        return 2;
    }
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
    int w = 0, h = 0;
    if (std::sscanf(argv[3], "%dx%d", &w, &h) == 2)
        frame->resize(w, h);
    frame->show();
    for (int i = 4; i < argc; ++i)
        frame->OpenDumpWindow(argv[i]);
    if (argc > 5)
        frame->Client()->tileSubWindows();
    else if (argc == 5)
        frame->Client()->activeSubWindow()->showMaximized();

    const std::string scene = argv[1];
    QWidget* target = frame;
    std::string path = "*";
    QPointer<QDialog> dialog; // the Print dialog goes with its window
    bool oemWarned = false;
    AbortDialog* progress = nullptr;
    QWidget* beside = nullptr; // a tool window shown to the right of the frame
    if (scene == "info" && frame->DumpWindowCount() > 0) {
        frame->Command(CM_INFO);
        target = InfoWindow::Of(*frame->ActiveWindow());
    } else if (scene == "differences") {
        // The question is answered with OK, as a user would.
        MessageBoxes().Show = [](QWidget*, const ShownMessage&) {
            return true;
        };
        frame->Command(CM_DIFFERENCES);
    } else if (scene == "help") {
        auto* viewer = new HelpViewer;
        viewer->resize(w, h);
        // The program's help file, beside the program one folder up.
        const QString file = QApplication::applicationDirPath() + QStringLiteral("/../hexlark.hlp");
        viewer->ShowContext(file.toStdString(), HC_OPEN);
        target = viewer;
    } else if (scene == "open") {
        dialog = new OpenDialog(frame, path, frame->Options().Intl);
    } else if (scene == "prefs") {
        dialog = new PrefDialog(frame, frame->Options());
    } else if (scene == "about") {
        dialog = new AboutDialog(frame);
    } else if (scene == "find") {
        FindState& find = frame->Finder().State();
        find.FindHistory[0] = "7F454C46";
        find.FindHistory[1] = "48656C6C6F";
        find.FindLast = find.FindCurrent = 1;
        dialog = new FindDialog(frame, true, find, frame->Options(), frame->Fonts());
    } else if (scene == "goto" && frame->DumpWindowCount() > 0) {
        frame->Command(CM_HEXOFFSETS);
        GotoState& offsets = frame->GoTo().State();
        offsets.GotoHistory = {0x40, 0x1F30};
        offsets.GotoLast = offsets.GotoCurrent = 1;
        const DumpState& s = frame->ActiveWindow()->State();
        dialog = new GotoDialog(frame, s.FileSize, s.OffsetDigits, offsets, frame->Options(),
                                frame->Fonts());
    } else if (scene == "progress" && frame->DumpWindowCount() > 0) {
        frame->Command(CM_HEXOFFSETS);
        progress = new AbortDialog(frame, frame->Options());
        progress->Begin(ProgressText::FindCaption, ProgressText::Searching);
        const Long size = frame->ActiveWindow()->State().FileSize;
        progress->ShowProgress(size / 100 * 73, size, true);
    } else if (scene == "watch" && frame->DumpWindowCount() > 0) {
        frame->Command(CM_HEXOFFSETS);
        frame->Command(CM_HIGHLIGHTCHANGES);
        frame->Command(CM_FOLLOWEND);
        // Once the window is drawn at its size, at its end, another program writes: a field
        // in view changes, and a record is added.
        QTimer::singleShot(100, [frame, name = std::string(argv[argc - 1])] {
            frame->Command(CM_END);
            DumpWindow* dump = frame->ActiveWindow();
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
        });
    } else if (scene == "inspector" && frame->DumpWindowCount() > 0) {
        frame->Command(CM_HEXOFFSETS);
        frame->ActiveWindow()->SetMark({0x18, 8, 0});
        frame->ActiveWindow()->viewport()->update();
        frame->Command(CM_INSPECTOR);
        beside = frame->DataInspector();
    } else if (scene == "matches" && frame->DumpWindowCount() > 0) {
        FindState& find = frame->Finder().State();
        find.FindHistory[0] = "746865";
        find.FindLast = find.FindCurrent = 0;
        find.FindFrom = SearchFrom::CurrentForward;
        find.FindMatchCase = false;
        find.CanFindAgain = true;
        frame->Command(CM_FINDAGAIN);
    } else if (scene == "print" && frame->DumpWindowCount() > 0) {
        dialog = new PrintDialog(*frame->ActiveWindow(), frame->Options(), oemWarned);
    }
    if (dialog) {
        dialog->show();
        target = dialog;
    }
    QTimer::singleShot(300, [&] {
        QPixmap shot = target->grab();
        if (beside) {
            const QPixmap tool = beside->grab();
            QPixmap both(shot.width() + 12 + tool.width(),
                         std::max(shot.height(), 40 + tool.height()));
            both.fill(Qt::transparent);
            QPainter p(&both);
            p.drawPixmap(0, 0, shot);
            p.drawPixmap(shot.width() + 12, 40, tool);
            shot = both;
        }
        if (progress) {
            // The dialog is a window of its own: put it where it stands over the frame.
            QPainter p(&shot);
            p.drawPixmap(progress->frameGeometry().topLeft() - frame->frameGeometry().topLeft(),
                         progress->grab());
        }
        shot.save(QString::fromLocal8Bit(argv[2]));
        if (progress)
            progress->End(); // a frame under a running operation does not close
        QApplication::quit();
    });
    const int rc = QApplication::exec();
    delete dialog.data();
    delete progress;
    return rc;
}
