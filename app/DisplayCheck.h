#pragma once
// Whether a start can have a display, told before Qt starts: Qt itself gives up without
// one by aborting, with a message about reinstalling, and leaves its temporary folders.

#include <string>
#include <vector>

// The one line to print when no display can be opened: when no platform is chosen (by
// QT_QPA_PLATFORM or Qt's -platform option among args) and neither DISPLAY nor
// WAYLAND_DISPLAY names a display. Empty when a start may go on. A null or empty variable
// is an unset one.
std::string NoDisplayProblem(const std::vector<std::string>& args, const char* display,
                             const char* waylandDisplay, const char* qpaPlatform);
