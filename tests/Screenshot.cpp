// Renders the frame with the given files open into a PNG, for the README's tour:
//   hexlark_screenshot OUTPUT.png WIDTHxHEIGHT [FILE...]
// Runs on the offscreen platform, so it needs no display.

#include "app/DumpApp.h"
#include "app/DumpClient.h"
#include "app/DumpFrame.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.png WIDTHxHEIGHT [FILE...]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DumpApp dumpApp;
    dumpApp.InitMainWindow();
    DumpFrame* frame = dumpApp.MainFrame;
    int w = 0, h = 0;
    if (std::sscanf(argv[2], "%dx%d", &w, &h) == 2)
        frame->resize(w, h);
    frame->show();
    for (int i = 3; i < argc; ++i)
        frame->OpenDumpWindow(argv[i]);
    if (argc > 4)
        frame->Client()->tileSubWindows();
    else if (argc == 4)
        frame->Client()->activeSubWindow()->showMaximized();
    QTimer::singleShot(200, [&] {
        frame->grab().save(QString::fromLocal8Bit(argv[1]));
        QApplication::quit();
    });
    return QApplication::exec();
}
