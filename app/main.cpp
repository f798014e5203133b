// Hexlark: a read-only hexadecimal file viewer.

#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/DumpFrame.h"
#include "app/SessionPlace.h"
#include "app/SessionServer.h"
#include "app/StartQueue.h"
#include "core/HexlarkVersion.h"
#include "platform/DisplayProbe.h"
#include "platform/RuntimeFolder.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

bool Print(std::FILE* to, const std::string& text) {
    return std::fputs(text.c_str(), to) >= 0 && std::fflush(to) == 0;
}

} // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts, so that help, the version and a mistake need no display.
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.Mode) {
    case StartMode::Help: return Print(stdout, CommandLineHelp()) ? 0 : 1;
    case StartMode::Version:
        return Print(stdout, std::string("hexlark ") + HexlarkVersion + "\n") ? 0 : 1;
    case StartMode::Error: Print(stderr, line.Error + "\n"); return 2;
    case StartMode::Frame: break;
    }
    // Qt would abort without a display, past our cleaning up; this says why and stops.
    const std::string noDisplay = NoDisplayProblem(
        std::vector<std::string>(argv + 1, argv + argc), std::getenv("DISPLAY"),
        std::getenv("WAYLAND_DISPLAY"), std::getenv("QT_QPA_PLATFORM"),
        [](DisplayKind kind, const std::string& name) {
            return kind == DisplayKind::X11
                       ? X11DisplayAnswers(name.c_str())
                       : WaylandDisplayAnswers(name.c_str(), std::getenv("XDG_RUNTIME_DIR"));
        });
    if (!noDisplay.empty()) {
        Print(stderr, noDisplay + "\n");
        return 2;
    }
    // A frame of this user's on this display takes the files, and this start is done.
    const SessionPlace place(std::getenv("XDG_RUNTIME_DIR"));
    if (!place.Problem().empty())
        Print(stderr, place.Problem() + "\n");
    const std::string socket = SessionSocketPath(place);
    if (!line.NewWindow && !socket.empty() && HandToFrame(socket, line.Request))
        return 0;
    // Without a session's runtime folder Qt would warn and use a shared one; the frame then
    // stays on its own, as the socket was looked for in the session's folder only.
    const RuntimeFolder runtime;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hexlark"));
    // Desktop shells find the program's entry, and so its icon, by this name.
    QApplication::setDesktopFileName(QStringLiteral("io.github.hexlark.Hexlark"));
    DumpFrame frame;
    frame.show();
    SessionServer server(&frame,
                         [&frame](const StartRequest& request) { frame.TakeHandedOver(request); });
    if (!socket.empty())
        server.Listen(socket);
    // Once the loop runs, so that the frame is up behind any message a file gives.
    if (!line.Request.Files.empty())
        QTimer::singleShot(0, &frame, [&frame, &line] { frame.Starts().Take(line.Request); });
    return QApplication::exec();
}
