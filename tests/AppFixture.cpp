#include "tests/AppFixture.h"

#include "app/DumpFrame.h"
#include "platform/MessageBox.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <filesystem>
#include <fstream>

DumpFrame* MainFrame() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<DumpFrame*>(w))
            return frame;
    return nullptr;
}

void AppFixture::SetUp() {
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(Dir.File("config")));
    MessageBoxes().Beep = [this] {
        ++Beeps;
    };
    MessageBoxes().Show = [this](QWidget*, const ShownMessage& message) {
        Messages.push_back(message);
        return Answer;
    };
    Start();
}

void AppFixture::Start() {
    TheFrame = std::make_unique<DumpFrame>();
    TheFrame->resize(1000, 700);
    TheFrame->show();
}

void AppFixture::Restart() {
    TheFrame->close();
    TheFrame.reset();
    FlushPosted();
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
    TheFrame.reset();
    FlushPosted();
    MessageBoxes() = {};
}

DumpWindow* AppFixture::Open(const std::string& path) {
    DumpWindow* w = MainFrame()->OpenDumpWindow(path);
    // Opening posts work of its own: the scroll bar's showing, the first paint, and under
    // Stay Tiled the maximize.
    FlushPosted();
    return w;
}

bool AppFixture::WaitFor(const std::function<bool()>& done, int ms) {
    return QTest::qWaitFor(done, ms);
}

void AppFixture::FlushPosted() {
    QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
    // The flag keeps timers out, whatever its name says: a timer that keeps running would
    // never let the queue run dry. The deadline only turns a program that posts without
    // end into a failure instead of a hang.
    const QDeadlineTimer deadline(5000);
    bool delivered = false;
    do {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delivered = events->processEvents(QEventLoop::X11ExcludeTimers);
    } while (delivered && !deadline.hasExpired());
    EXPECT_FALSE(delivered) << "events were still being posted after five seconds";
}
