// Hexlark: a read-only hexadecimal file viewer.

#include "app/DumpFrame.h"
#include "core/DumpApp.h"
#include "core/HexlarkVersion.h"
#include "platform/RuntimeFolder.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before Qt starts, so that it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
        return std::printf("hexlark %s\n", HexlarkVersion) > 0 && std::fflush(stdout) == 0 ? 0 : 1;
    const RuntimeFolder runtime;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hexlark"));
    // Desktop shells find the program's entry, and so its icon, by this name.
    QApplication::setDesktopFileName(QStringLiteral("io.github.hexlark.Hexlark"));
    DumpApp dumpApp;
    dumpApp.InitMainWindow();
    dumpApp.MainWindow().show();
    return QApplication::exec();
}
