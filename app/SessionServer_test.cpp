#include "app/SessionServer.h"
#include "app/StartMessage.h"
#include "app/StartQueue.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The program's frame in this process listens as the session's frame; a second start is
// the built program, run as a user would run it.
class SessionTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(Runtime.Path()));
        Socket = SessionSocketPath();
        ASSERT_FALSE(Socket.isEmpty());
    }
    void TearDown() override {
        for (QProcess* p : Started)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        qDeleteAll(Started);
        AppFixture::TearDown();
    }
    // Starts hexlark in the test's folder, with a profile of its own.
    QProcess* Start(const QStringList& args) {
        auto* p = new QProcess;
        Started.push_back(p);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"),
                   QString::fromStdString(Dir.File("child-config")));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(QString::fromStdString(Dir.Path()));
        p->start(QStringLiteral(HEXLARK_PATH), args);
        return p;
    }
    static bool Ended(QProcess* p) { return p->state() == QProcess::NotRunning; }
    // What the session's frame answers a raw message.
    char Answer(const std::string& message) {
        QLocalSocket raw;
        raw.connectToServer(Socket);
        EXPECT_TRUE(raw.waitForConnected(5000));
        raw.write(message.data(), static_cast<qint64>(message.size()));
        char reply = 0;
        EXPECT_TRUE(WaitFor([&] {
            return raw.bytesAvailable() > 0 || raw.state() != QLocalSocket::ConnectedState;
        }));
        raw.read(&reply, 1);
        EXPECT_TRUE(WaitFor([&] { return raw.state() == QLocalSocket::UnconnectedState; }));
        return reply;
    }

    TempDir Runtime;
    QString Socket;
    std::vector<QProcess*> Started;
};

void TakeInMainFrame(const StartRequest& request) {
    MainFrame()->Starts().Take(request);
}

} // namespace

TEST_F(SessionTest, ASecondStartHandsItsFilesToTheFrameAndEnds) {
    SessionServer server(nullptr, TakeInMainFrame);
    ASSERT_TRUE(server.Listen(Socket));
    const std::string big = Dir.Sparse("big", 100000);
    Dir.Write("small", "tiny");
    QProcess* second = Start({"--goto=0x100", "big", "small"});
    ASSERT_TRUE(WaitFor([&] { return Ended(second); }));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();
    ASSERT_TRUE(WaitFor([] { return MainFrame()->DumpWindowCount() == 2; }));
    const std::vector<DumpWindow*> windows = MainFrame()->DumpWindows();
    EXPECT_EQ(windows[0]->State().FileName, big); // made full paths by the second start
    EXPECT_EQ(windows[1]->State().FileName, Dir.File("small"));
    EXPECT_EQ(windows[0]->State().MarkOffset, 0x100);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Offset 0x100 is beyond the end of the file.");
}

TEST_F(SessionTest, NewWindowStartsAFrameOfItsOwnAndLeavesTheSessionsAlone) {
    // A stand-in for the session's frame that only counts what reaches it.
    QLocalServer frame;
    ASSERT_TRUE(frame.listen(Socket));
    int connections = 0, closed = 0;
    qint64 received = 0;
    QObject::connect(&frame, &QLocalServer::newConnection, [&] {
        QLocalSocket* s = frame.nextPendingConnection();
        ++connections;
        QObject::connect(s, &QLocalSocket::readyRead, [&, s] { received += s->readAll().size(); });
        QObject::connect(s, &QLocalSocket::disconnected, [&] { ++closed; });
    });
    QProcess* own = Start({"--new-window", "x"});
    // Its frame finds the session's alive and keeps off its socket.
    ASSERT_TRUE(WaitFor([&] { return closed == 1; }));
    EXPECT_EQ(connections, 1);
    EXPECT_EQ(received, 0);
    EXPECT_EQ(own->state(), QProcess::Running);
}

TEST_F(SessionTest, ASocketLeftByAKilledFrameIsReplaced) {
    {
        const std::string path = Socket.toStdString();
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        close(fd); // the file stays, and nothing listens on it
    }
    EXPECT_FALSE(HandToFrame(Socket, {}));
    QProcess* frame = Start({});
    EXPECT_TRUE(WaitFor([&] { return HandToFrame(Socket, {}) || Ended(frame); }));
    EXPECT_EQ(frame->state(), QProcess::Running);
    // And this frame, finding that one alive, leaves it alone.
    SessionServer server(nullptr, TakeInMainFrame);
    EXPECT_FALSE(server.Listen(Socket));
    EXPECT_TRUE(HandToFrame(Socket, {}));
}

TEST_F(SessionTest, AMessageThatIsNotAStartIsRefusedAndOpensNothing) {
    SessionServer server(nullptr, TakeInMainFrame);
    ASSERT_TRUE(server.Listen(Socket));
    const std::string file = Dir.Write("f", "data");
    StartRequest relative;
    relative.Files = {"f"};
    std::string tooLong = EncodeStart({}).substr(0, 8) + "\x7f\xff\xff\xff";
    const std::string foreign[] = {
        "GET / HTTP/1.0\r\n\r\n",
        tooLong,
        "HXLKST01" + std::string("\0\0\0\x0c", 4) +
            std::string("exec\0/bin/sh\0", 13).substr(0, 12),
        // A relative path is not what a start sends.
        EncodeStart({}).substr(0, 8) + std::string("\0\0\0\x07", 4) + std::string("file\0f\0", 7),
        // More than the header announced.
        EncodeStart({}) + "x",
    };
    for (const std::string& message : foreign)
        EXPECT_EQ(Answer(message), StartRefused) << message;
    FlushPosted();
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 0);
    StartRequest good;
    good.Files = {file};
    EXPECT_EQ(Answer(EncodeStart(good)), StartTaken);
    EXPECT_TRUE(WaitFor([] { return MainFrame()->DumpWindowCount() == 1; }));
}
