// The memory that watching costs: 20 dump windows, each with a 1920x1080 view at the end
// of a file that another writer changes and appends to between repaints, with Highlight
// Changes and Follow End of File on or off. Prints the resident set and its peak after
// the repaints, in KiB, so that runs of both can be set side by side.
//
//   hexlark_watch_memory on|off [ROUNDS]
//
// Runs on the platform QT_QPA_PLATFORM names (offscreen when there is no display).

#include "app/DumpFrame.h"
#include "bench/BenchSession.h"
#include "core/CommandIds.h"
#include "view/DumpWindow.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Windows = 20;
constexpr int ViewWidth = 1920;
constexpr int ViewHeight = 1080;

long StatusKiB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::strlen(key)));
    return -1;
}

// Rewrites the last screen of the file with other bytes and appends a few lines to it.
void Write(const std::string& path, std::mt19937& random) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(0, std::ios::end);
    const long size = static_cast<long>(file.tellp());
    std::string bytes(16384, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    file.seekp(size - 8192);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "on") != 0 && std::strcmp(argv[1], "off") != 0)) {
        std::fprintf(stderr, "usage: %s on|off [ROUNDS]\n", argv[0]);
        return 2;
    }
    const bool watching = std::strcmp(argv[1], "on") == 0;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 20;
    const BenchSession session;
    QApplication app(argc, argv);
    DumpFrame theFrame;
    DumpFrame* frame = &theFrame;
    frame->resize(ViewWidth + 200, ViewHeight + 300);
    frame->show();

    const QTemporaryDir files;
    std::mt19937 random(22);
    std::vector<std::string> paths;
    std::vector<DumpWindow*> windows;
    for (int i = 0; i < Windows; ++i) {
        paths.push_back(files.filePath(QStringLiteral("capture-%1.bin").arg(i)).toStdString());
        std::ofstream(paths.back(), std::ios::binary) << std::string(1 << 18, 'x');
        DumpWindow* w = frame->OpenDumpWindow(paths.back());
        QMdiSubWindow* sub = w->SubWindow();
        sub->resize(sub->width() + ViewWidth - w->viewport()->width(),
                    sub->height() + ViewHeight - w->viewport()->height());
        windows.push_back(w);
    }
    QApplication::processEvents();
    if (watching) {
        frame->Command(CM_HIGHLIGHTCHANGES);
        frame->Command(CM_FOLLOWEND);
    }
    for (DumpWindow* w : windows) {
        w->ScrollAction(ScrollMove::Bottom);
        w->viewport()->repaint();
    }
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& path : paths)
            Write(path, random);
        // A paint that finds the new size lays out and paints once more.
        for (int paint = 0; paint < 2; ++paint)
            for (DumpWindow* w : windows)
                w->viewport()->repaint();
        QApplication::processEvents();
    }
    long changed = 0;
    for (const DumpWindow* w : windows)
        changed += w->LastChange().Bytes;
    std::printf("%s rss %ld hwm %ld changed-at-last-paint %ld view %dx%d rows %d bytes/line %d\n",
                argv[1], StatusKiB("VmRSS:"), StatusKiB("VmHWM:"), changed,
                windows[0]->viewport()->width(), windows[0]->viewport()->height(),
                windows[0]->State().Rows, windows[0]->State().BytesPerLine);
    return 0;
}
