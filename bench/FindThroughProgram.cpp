// One Find through the program, as a user runs it: the Find dialog's OK, the search with
// its progress dialog shown and pumping events, and the answer. Prints the seconds from
// OK to the answer, so that bench/find-progress.sh can set them beside hexlark-cli find.
//
//   hexlark_find_bench FILE HEXPATTERN [--ignore-case]
//
// Runs on the platform QT_QPA_PLATFORM names (offscreen when there is no display).

#include "app/DumpFrame.h"
#include "bench/BenchSession.h"
#include "core/CommandIds.h"
#include "platform/MessageBox.h"
#include "search/FindCommand.h"
#include "search/FindDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE HEXPATTERN [--ignore-case]\n", argv[0]);
        return 2;
    }
    const BenchSession session;
    QApplication app(argc, argv);
    DumpFrame theFrame;
    QString answer;
    MessageBoxes().Beep = [] {
    };
    MessageBoxes().Show = [&answer](QWidget*, const ShownMessage& message) {
        answer = message.Text;
        return true;
    };
    DumpFrame* frame = &theFrame;
    frame->resize(1000, 700);
    frame->show();
    frame->OpenDumpWindow(argv[1]);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200)
        QApplication::processEvents();

    FindState& find = frame->Finder().State();
    find.FindHistory[0] = argv[2];
    find.FindLast = find.FindCurrent = 0;
    find.FindFrom = SearchFrom::Beginning;
    find.FindMatchCase = !(argc > 3 && std::strcmp(argv[3], "--ignore-case") == 0);
    QElapsedTimer clock;
    QTimer::singleShot(0, [&clock] {
        auto* dialog = qobject_cast<FindDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        clock.start();
        dialog->ItemAs<QAbstractButton>(ID_OK)->click();
    });
    frame->Command(CM_FIND);
    const double seconds = clock.isValid() ? static_cast<double>(clock.nsecsElapsed()) / 1e9 : -1;
    std::printf("%.6f %s\n", seconds, answer.toUtf8().constData());
    return seconds < 0 ? 1 : 0;
}
