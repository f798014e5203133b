#include "app/SessionPlace.h"
#include "app/SessionServer.h"
#include "app/StartMessage.h"
#include "app/StartQueue.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <set>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How long another process of the program (a start, or a frame of its own) may take to do
// its part: long, for a sanitizer build on a busy machine; the waits end as soon as it has.
constexpr int ProcessMs = 60000;

// The program's frame in this process listens as the session's frame; a second start is
// the built program, run as a user would run it.
class SessionTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(Runtime.Path()));
        Place = std::make_unique<SessionPlace>(Runtime.Path().c_str());
        Socket = SessionSocketPath(*Place);
        ASSERT_FALSE(Socket.empty());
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
    // What the session's frame answers a raw message, which the start then confirms as a
    // start does.
    char Answer(const std::string& message) {
        QLocalSocket raw;
        raw.connectToServer(QString::fromStdString(Socket));
        EXPECT_TRUE(raw.waitForConnected(5000));
        raw.write(message.data(), static_cast<qint64>(message.size()));
        char reply = 0;
        EXPECT_TRUE(WaitFor([&] {
            return raw.bytesAvailable() > 0 || raw.state() != QLocalSocket::ConnectedState;
        }));
        raw.read(&reply, 1);
        if (reply == StartTaken) {
            raw.write(&StartConfirmed, 1);
            raw.flush();
        }
        EXPECT_TRUE(WaitFor([&] { return raw.state() == QLocalSocket::UnconnectedState; }));
        return reply;
    }

    TempDir Runtime;
    std::unique_ptr<SessionPlace> Place;
    std::string Socket;
    std::vector<QProcess*> Started;
};

void TakeInMainFrame(const StartRequest& request) {
    MainFrame()->Starts().Take(request);
}

// The local sockets this process has open, at both ends of its connections.
int OpenSockets() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (std::filesystem::read_symlink(entry.path(), ec).string().starts_with("socket:"))
            ++count;
    }
    return count;
}

// A connection to path that sends the bytes and then nothing more; -1 when none is made.
int Connection(const std::string& path, std::string_view bytes) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    if (!bytes.empty() && write(fd, bytes.data(), bytes.size()) < 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Whether the other end has closed the connection.
bool Dropped(int fd) {
    char byte;
    return recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

} // namespace

TEST_F(SessionTest, ASecondStartHandsItsFilesToTheFrameAndEnds) {
    SessionServer server(nullptr, TakeInMainFrame);
    ASSERT_TRUE(server.Listen(Socket));
    const std::string big = Dir.Sparse("big", 100000);
    Dir.Write("small", "tiny");
    QProcess* second = Start({"--goto=0x100", "big", "small"});
    ASSERT_TRUE(WaitFor([&] { return Ended(second); }, ProcessMs));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();
    ASSERT_TRUE(WaitFor([] { return MainFrame()->DumpWindowCount() == 2; }));
    const std::vector<DumpWindow*> windows = MainFrame()->DumpWindows();
    EXPECT_EQ(windows[0]->State().FileName, big); // made full paths by the second start
    EXPECT_EQ(windows[1]->State().FileName, Dir.File("small"));
    EXPECT_EQ(windows[0]->State().MarkOffset, 0x100);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text,
              "Offset 0x100 is beyond the end of the file '" + windows[1]->windowTitle() + "'.");
}

TEST_F(SessionTest, NewWindowStartsAFrameOfItsOwnAndLeavesTheSessionsAlone) {
    // A stand-in for the session's frame that only counts what reaches it.
    QLocalServer frame;
    ASSERT_TRUE(frame.listen(QString::fromStdString(Socket)));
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
        const std::string& path = Socket;
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        close(fd); // the file stays, and nothing listens on it
    }
    EXPECT_FALSE(HandToFrame(Socket, {}));
    QProcess* frame = Start({});
    EXPECT_TRUE(WaitFor([&] { return HandToFrame(Socket, {}) || Ended(frame); }, ProcessMs));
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
    // The right first eight bytes with a length of 0x7fffffff, far above the 0x100000 a frame
    // takes. It is refused on the header alone, with no body sent.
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
    // Lets posted work run first, so that a window about to open would be counted.
    FlushPosted();
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 0);
    StartRequest good;
    good.Files = {file};
    // The same server goes on serving after the refusals.
    EXPECT_EQ(Answer(EncodeStart(good)), StartTaken);
    EXPECT_TRUE(WaitFor([] { return MainFrame()->DumpWindowCount() == 1; }));
}

TEST_F(SessionTest, AFrameNeitherAnswersNorActsOnAStartOfAnotherUser) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can connect as another user";
    SessionServer server(nullptr, TakeInMainFrame);
    ASSERT_TRUE(server.Listen(Socket));
    const std::string file = Dir.Write("f", "data");
    // The folders let the other user through; the frame's own check is what is left.
    const std::string real = Runtime.File("hexlark/") + Socket.substr(Socket.rfind('/') + 1);
    for (const std::string& path : {Runtime.Path(), Runtime.File("hexlark"), real})
        ASSERT_EQ(chmod(path.c_str(), 0777), 0) << path;
    StartRequest request;
    request.Files = {file};
    const std::string message = EncodeStart(request);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    real.copy(address.sun_path, sizeof address.sun_path - 1);
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0 ||
            connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            _exit(1);
        [[maybe_unused]] const ssize_t sent = write(fd, message.data(), message.size());
        char answer = 0; // what it answered, 0 when it closed without a word
        [[maybe_unused]] const ssize_t got = read(fd, &answer, 1);
        [[maybe_unused]] const ssize_t passed = write(told[1], &answer, 1);
        _exit(0);
    }
    close(told[1]);
    char answer = 1;
    ASSERT_TRUE(WaitFor([&] {
        pollfd p{told[0], POLLIN, 0};
        return poll(&p, 1, 0) > 0;
    }));
    ASSERT_EQ(read(told[0], &answer, 1), 1);
    close(told[0]);
    int status = 0;
    waitpid(other, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(answer, 0);
    // A start of this user's comes after it; by then the other's would have been taken.
    for (const std::string& path : {Runtime.Path(), Runtime.File("hexlark")})
        ASSERT_EQ(chmod(path.c_str(), 0700), 0) << path;
    QProcess* second = Start({"f"});
    ASSERT_TRUE(WaitFor([&] { return Ended(second); }, ProcessMs));
    EXPECT_EQ(second->exitCode(), 0);
    ASSERT_TRUE(WaitFor([] { return MainFrame()->DumpWindowCount() == 1; }));
    FlushPosted();
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 1);
}

TEST_F(SessionTest, UnderARuntimeFolderOthersMayWriteInEveryStartSaysSoAndIsAFrameOfItsOwn) {
    // Shared with every user, and not even sticky: anyone may rename what is in it.
    TempDir shared;
    ASSERT_EQ(chmod(shared.Path().c_str(), 0777), 0);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(shared.Path()));
    // The folder each start makes for Qt in the shared one's place stays when it is killed.
    const QByteArray temp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(Dir.Path()));
    Dir.Write("f", "data");
    const int events = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(events, 0);
    ASSERT_GE(inotify_add_watch(events, Dir.File("f").c_str(), IN_OPEN), 0);
    for (const QStringList& args : {QStringList{"f"}, QStringList{"--new-window", "f"}}) {
        QProcess* start = Start(args);
        // It runs a frame of its own, which opens the file...
        ASSERT_TRUE(WaitFor([&] {
            inotify_event event[8];
            return read(events, event, sizeof event) > 0 || Ended(start);
        }));
        EXPECT_EQ(start->state(), QProcess::Running);
        start->kill();
        start->waitForFinished();
        // ...having said why in one line.
        const QString said = QString::fromLocal8Bit(start->readAllStandardError());
        EXPECT_TRUE(said.startsWith(QStringLiteral("hexlark: XDG_RUNTIME_DIR (") +
                                    QString::fromStdString(shared.Path()) +
                                    QStringLiteral(") has mode 0777, not 0700")))
            << said.toStdString();
        EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
        EXPECT_TRUE(said.endsWith('\n'));
    }
    close(events);
    if (temp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", temp);
    // Nothing was made in the shared folder.
    EXPECT_FALSE(std::filesystem::exists(shared.File("hexlark")));
}

TEST_F(SessionTest, IdleAndHalfSentConnectionsAreFewAtATimeAndDroppedSoon) {
    SessionServer server(nullptr, TakeInMainFrame);
    ASSERT_TRUE(server.Listen(Socket));
    const int before = OpenSockets();
    const std::string half = EncodeStart({}).substr(0, 5);
    std::vector<int> idle;
    for (int i = 0; i < 24; ++i) {
        idle.push_back(Connection(Socket, i % 2 ? std::string_view(half) : std::string_view()));
        ASSERT_GE(idle.back(), 0);
    }
    // The frame takes some of them, and keeps the rest waiting rather than hold them all.
    ASSERT_TRUE(WaitFor([&] { return OpenSockets() > before + 24; }));
    FlushPosted();
    const int held = OpenSockets() - before - 24;
    EXPECT_GT(held, 0);
    EXPECT_LE(held, 16);
    // Each is dropped after a short time, and the next ones are taken meanwhile.
    EXPECT_TRUE(WaitFor([&] { return std::ranges::all_of(idle, Dropped); }, 15000));
    for (const int fd : idle)
        close(fd);
    // And a start that sends its request is served as before.
    Dir.Write("f", "data");
    QProcess* second = Start({"f"});
    ASSERT_TRUE(WaitFor([&] { return Ended(second); }, ProcessMs));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(WaitFor([] { return MainFrame()->DumpWindowCount() == 1; }));
}

TEST_F(SessionTest, AFrameOutOfDescriptorsListensAgainOnceItHasSomeBack) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers look at memory through a pipe of their own; with no descriptor left
    // they take any object they check for a bad one.
    GTEST_SKIP() << "the sanitizers' runtime needs free descriptors while this process has none";
#endif
    SessionServer server(nullptr, TakeInMainFrame);
    ASSERT_TRUE(server.Listen(Socket));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Connections from this process take what its limit leaves, so that the frame, in
    // this process too, finds none to take them with.
    rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(
                       std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {})) +
                   64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> flood;
    for (int fd; (fd = Connection(Socket, {})) >= 0;)
        flood.push_back(fd);
    ASSERT_EQ(errno, EMFILE);
    // One given back: the frame takes one connection with it and fails on the next.
    close(flood.back());
    flood.pop_back();
    const bool tookOne = WaitFor([] {
        const int probe = socket(AF_UNIX, SOCK_STREAM, 0);
        if (probe < 0)
            return errno == EMFILE;
        close(probe);
        return false;
    });
    FlushPosted();
    for (const int fd : flood)
        close(fd);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_TRUE(tookOne);
    EXPECT_TRUE(
        std::filesystem::exists(Runtime.File("hexlark/") + Socket.substr(Socket.rfind('/') + 1)));
    // A later start still finds the frame.
    Dir.Write("f", "data");
    QProcess* second = Start({"f"});
    ASSERT_TRUE(WaitFor([&] { return Ended(second); }, ProcessMs));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(WaitFor([] { return MainFrame()->DumpWindowCount() == 1; }));
}

TEST_F(SessionTest, ARequestWhoseStartGaveUpIsDropped) {
    SessionServer server(nullptr, TakeInMainFrame);
    ASSERT_TRUE(server.Listen(Socket));
    StartRequest early;
    early.Files = {Dir.Write("early", "data")};
    // Sent whole, and the start gone before the answer: it has opened a frame of its own.
    const int gone = Connection(Socket, EncodeStart(early));
    ASSERT_GE(gone, 0);
    close(gone);
    // Taken, and then left without the start's word.
    const int silent = Connection(Socket, EncodeStart(early));
    ASSERT_GE(silent, 0);
    ASSERT_TRUE(WaitFor([&] {
        char reply = 0;
        return recv(silent, &reply, 1, MSG_DONTWAIT) == 1 && reply == StartTaken;
    }));
    close(silent);
    // A start that stays to the end comes after both, and is the only one taken.
    Dir.Write("later", "data");
    QProcess* second = Start({"later"});
    ASSERT_TRUE(WaitFor([&] { return Ended(second); }, ProcessMs));
    EXPECT_EQ(second->exitCode(), 0);
    ASSERT_TRUE(WaitFor([] { return MainFrame()->DumpWindowCount() > 0; }));
    FlushPosted();
    ASSERT_EQ(MainFrame()->DumpWindowCount(), 1);
    EXPECT_EQ(MainFrame()->DumpWindows()[0]->State().FileName, Dir.File("later"));
}

TEST_F(SessionTest, AStartGivesUpOnAStoppedFrameAndTheFileOpensInItsOwnFrameOnly) {
    Dir.Write("f", "data");
    Dir.Write("g", "data");
    // Both frames are other processes; what each opens shows in the files' open events.
    const int events = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(events, 0);
    const int f = inotify_add_watch(events, Dir.File("f").c_str(), IN_OPEN);
    const int g = inotify_add_watch(events, Dir.File("g").c_str(), IN_OPEN);
    std::set<int> seen; // the watches with an open since the last forget
    const auto opened = [&](int watch) {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(events, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                seen.insert(event->wd);
                at += sizeof(inotify_event) + event->len;
            }
        return seen.contains(watch);
    };
    QProcess* first = Start({});
    ASSERT_TRUE(WaitFor([&] { return HandToFrame(Socket, {}) || Ended(first); }, ProcessMs));
    ASSERT_EQ(first->state(), QProcess::Running);
    const pid_t held = static_cast<pid_t>(first->processId());
    ASSERT_EQ(kill(held, SIGSTOP), 0);
    ASSERT_TRUE(WaitFor([&] {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(held), &info, WSTOPPED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == held;
    }));
    // The second start waits its time, then opens a frame of its own with the file.
    QProcess* second = Start({"f"});
    EXPECT_TRUE(WaitFor([&] { return opened(f); }, HandOverMs + ProcessMs));
    EXPECT_EQ(second->state(), QProcess::Running);
    second->kill();
    second->waitForFinished();
    opened(f); // what its frame did up to its end
    seen.clear();
    // The first frame, running again, takes a later request and not the one given up.
    ASSERT_EQ(kill(held, SIGCONT), 0);
    StartRequest later;
    later.Files = {Dir.File("g")};
    EXPECT_TRUE(HandToFrame(Socket, later));
    EXPECT_TRUE(WaitFor([&] { return opened(g); }));
    EXPECT_FALSE(opened(f));
    close(events);
}
