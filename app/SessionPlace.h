#pragma once
// Where a user's frame listens for later starts: a socket in a folder of ours in the
// user's runtime folder, named for the display, so that each display has a frame.

#include <string>
#include <string_view>

// The folder "hexlark" in runtimeDir, made with mode 0700 when it is missing. Empty
// when there is no runtime folder, or when what is there is not a folder of this user's
// that only the user may enter: then every start is a frame of its own.
std::string SessionFolder(const char* runtimeDir);

// The socket's name in that folder for a display, told apart by the values of the
// variables that name it (the platform, the Wayland and the X display, this one as X11
// resolves it). The name is a digest, so that any value gives a short name of plain
// characters.
std::string SocketName(std::string_view platform, std::string_view wayland, std::string_view x11);

// The X display a DISPLAY value names, as the host and the display number: ":0.1",
// "unix:00" and ":0" are one display, the screen and the word for a local one aside.
// A value X11 would not take stays as it is.
std::string X11Display(std::string_view display);
