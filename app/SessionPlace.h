#pragma once
// Where a user's frame listens for later starts: a socket in a folder of ours in the
// user's runtime folder, named for the display, so that each display has a frame.

#include <string>
#include <string_view>

// The folder "hexlark" in the runtime folder, made with mode 0700 when it is missing, and
// held open from its check on: the socket is reached through the folder that was checked,
// whatever is renamed afterwards. The runtime folder must be this user's with mode 0700,
// and "hexlark" a real folder of the user's that only the user may enter; otherwise, and
// without a runtime folder, every start is a frame of its own.
class SessionPlace {
public:
    explicit SessionPlace(const char* runtimeDir);
    ~SessionPlace();
    SessionPlace(const SessionPlace&) = delete;
    SessionPlace& operator=(const SessionPlace&) = delete;

    bool Usable() const { return Folder >= 0; }
    // Why the runtime folder given is not used, in one line; empty when it is, or when
    // none is given, as then the session has none.
    const std::string& Problem() const { return Why; }
    // The path of name in the checked folder, through the descriptor held; empty when the
    // place is not usable.
    std::string PathOf(std::string_view name) const;

private:
    int Folder = -1;
    std::string Why;
};

// The socket's name in that folder for a display, told apart by the values of the
// variables that name it (the platform, the Wayland and the X display, this one as X11
// resolves it). The name is a digest, so that any value gives a short name of plain
// characters.
std::string SocketName(std::string_view platform, std::string_view wayland, std::string_view x11);

// The X display a DISPLAY value names, as the host and the display number: ":0.1",
// "unix:00" and ":0" are one display, the screen and the word for a local one aside.
// A value X11 would not take stays as it is.
std::string X11Display(std::string_view display);
