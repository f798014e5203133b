#pragma once
// Whether a start can have a display, told before Qt starts: Qt itself gives up without
// one by aborting, with a message about reinstalling, and leaves its temporary folders.

#include <functional>
#include <string>
#include <vector>

enum class DisplayKind { X11, Wayland };
// Whether the display of that kind with that name (DISPLAY's or WAYLAND_DISPLAY's value)
// answers.
using DisplayAnswers = std::function<bool(DisplayKind, const std::string& name)>;

// The one line to print when no display can be opened: when no platform is chosen (by
// QT_QPA_PLATFORM or Qt's -platform option among args) and neither DISPLAY nor
// WAYLAND_DISPLAY names a display that answers. Empty when a start may go on. A null or
// empty variable is an unset one; only a display that is named is asked.
std::string NoDisplayProblem(const std::vector<std::string>& args, const char* display,
                             const char* waylandDisplay, const char* qpaPlatform,
                             const DisplayAnswers& answers);
