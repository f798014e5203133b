#include "tests/AppFixture.h"

#include "app/DumpFrame.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <fstream>

void AppFixture::SetUp() {
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(Dir.File("config")));
    MessageBoxes().Beep = [this](unsigned) {
        ++Beeps;
        PendingBeep = true;
    };
    MessageBoxes().Show = [this](QWidget*, const QString& text, const QString& caption,
                                 unsigned flags) {
        Messages.push_back({text, caption, flags, PendingBeep});
        PendingBeep = false;
        return Answer;
    };
    Start();
}

void AppFixture::Start() {
    TheApp = std::make_unique<DumpApp>();
    TheApp->InitMainWindow();
    MainFrame()->resize(1000, 700);
    MainFrame()->show();
}

void AppFixture::Restart() {
    MainFrame()->close();
    TheApp.reset();
    Settle();
    Start();
}

void AppFixture::WriteProfile(const std::string& text) {
    std::filesystem::create_directories(Dir.File("config/hexlark"));
    std::ofstream(ProfileFile(), std::ios::binary) << text;
}

std::string AppFixture::ReadProfile() const {
    return ReadFile(ProfileFile());
}

void AppFixture::TearDown() {
    TheApp.reset();
    Settle();
    MessageBoxes() = {};
}

DumpWindow* AppFixture::Open(const std::string& path) {
    DumpWindow* w = MainFrame()->OpenDumpWindow(path);
    Settle();
    return w;
}

bool AppFixture::WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

void AppFixture::Settle(int ms) {
    QElapsedTimer t;
    t.start();
    do
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    while (t.elapsed() < ms);
}
