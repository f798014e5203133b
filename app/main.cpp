// Hexlark: a read-only hexadecimal file viewer.

#include "app/DumpFrame.h"
#include "core/DumpApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hexlark"));
    // Desktop shells find the program's entry, and so its icon, by this name.
    QApplication::setDesktopFileName(QStringLiteral("io.github.hexlark.Hexlark"));
    DumpApp dumpApp;
    dumpApp.InitMainWindow();
    dumpApp.MainWindow().show();
    return QApplication::exec();
}
