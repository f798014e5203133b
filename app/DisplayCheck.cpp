#include "app/DisplayCheck.h"

namespace {

bool Named(const char* variable) { return variable != nullptr && *variable != '\0'; }

// Read as the command line reads Qt's option: its value after a space or an equals sign,
// and nothing after "--" an option.
bool ChoosesPlatform(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        if (arg == "-platform" || arg.starts_with("-platform="))
            return true;
    }
    return false;
}

} // namespace

std::string NoDisplayProblem(const std::vector<std::string>& args, const char* display,
                             const char* waylandDisplay, const char* qpaPlatform) {
    if (Named(display) || Named(waylandDisplay) || Named(qpaPlatform) || ChoosesPlatform(args))
        return {};
    return "hexlark: no display could be opened: neither DISPLAY nor WAYLAND_DISPLAY is set";
}
