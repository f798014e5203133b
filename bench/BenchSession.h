#pragma once
// What a benchmark that runs the whole program sets up before its QApplication: Qt's
// offscreen platform when there is no display, and a settings folder of its own, never
// the user's profile. The object must outlive the application.

#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>

class BenchSession {
public:
    BenchSession() {
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", Settings.path().toLocal8Bit());
    }

    // The benchmark's table is its output: only Qt's errors are printed beside it, not the
    // offscreen platform's notes about raising windows.
    static void KeepOnlyQtErrors() {
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && type != QtWarningMsg && type != QtInfoMsg)
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
    }

private:
    QTemporaryDir Settings;
};
