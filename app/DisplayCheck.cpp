/*
 * Lets a start go on at the first sufficient ground: a platform chosen by variable or argument,
 * then a named display that answers; failing these, it words the message by which display
 * variables are set.
 */
#include "app/DisplayCheck.h"

namespace {

bool Named(const char* variable) { return variable != nullptr && *variable != '\0'; }

// Read as the command line reads Qt's option: its value after a space or an equals sign,
// and nothing after "--" an option.
bool ChoosesPlatform(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        // The value is not looked at: a last "-platform" with nothing after it counts too.
        if (arg == "-platform" || arg.starts_with("-platform="))
            return true;
    }
    return false;
}

} // namespace

std::string NoDisplayProblem(const std::vector<std::string>& args, const char* display,
                             const char* waylandDisplay, const char* qpaPlatform,
                             const DisplayAnswers& answers) {
    if (Named(qpaPlatform) || ChoosesPlatform(args))
        return {};
    const bool x11 = Named(display), wayland = Named(waylandDisplay);
    // The && keeps a null name from becoming a std::string, and the || leaves Wayland unasked once
    // X11 answers.
    if ((x11 && answers(DisplayKind::X11, display)) ||
        (wayland && answers(DisplayKind::Wayland, waylandDisplay)))
        return {};
    const std::string said = "hexlark: no display could be opened: ";
    const auto quoted = [](const char* name) { return std::string(" '") + name + "'"; };
    // No named display answered, so the two flags alone pick the wording.
    if (x11 && wayland)
        return said + "neither DISPLAY" + quoted(display) + " nor WAYLAND_DISPLAY" +
               quoted(waylandDisplay) + " answers";
    if (x11)
        return said + "DISPLAY" + quoted(display) + " does not answer, and WAYLAND_DISPLAY is not set";
    if (wayland)
        return said + "WAYLAND_DISPLAY" + quoted(waylandDisplay) +
               " does not answer, and DISPLAY is not set";
    return said + "neither DISPLAY nor WAYLAND_DISPLAY is set";
}
