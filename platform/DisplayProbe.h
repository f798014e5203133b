#pragma once
// Whether a display named in the environment answers, asked as the window system's own
// library asks, before Qt would: Qt aborts when the display it tries does not.

// The X server that the display name (DISPLAY's value) names accepts a connection.
bool X11DisplayAnswers(const char* display);
// A Wayland compositor listens on the socket that WAYLAND_DISPLAY's value names: a path,
// or a name in the runtime folder.
bool WaylandDisplayAnswers(const char* waylandDisplay, const char* runtimeDir);
