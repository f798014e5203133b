/*
 * Turns the program's arguments into a CommandLine. One pass sorts them into file names, Qt's
 * options and the program's own; after it, help or version ends the work early, or else the names
 * become full paths and RequestMistake judges the combination. A mistake at any point goes through
 * Failed, which returns an error in place of what was gathered so far.
 */
#include "app/CommandLine.h"

#include "app/DirectoryListing.h"

#include <limits>

namespace {

// Starts with a newline because Failed appends it directly to the message.
const std::string TryHelp = "\nTry 'hexlark --help' for more information.";

// Qt's own options, which QApplication takes from the same command line: those that take
// a value (as the next argument or after "="), and the switches.
constexpr std::string_view QtValued[] = {
    "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
    "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-session",
    "-style",           "-stylesheet",         "-display",       "-qmljsdebugger",
};
// Compared with the whole argument, so "-reverse=1" is not taken for a switch and ends as an
// unrecognized option.
constexpr std::string_view QtSwitches[] = {"-reverse", "-widgetcount", "-nograb", "-dograb",
                                           "-sync"};

// N is deduced from the array, so both tables can grow without a count to keep in step. The match
// is exact, case included.
template <std::size_t N> bool Among(std::string_view name, const std::string_view (&names)[N]) {
    for (const std::string_view n : names)
        if (n == name)
            return true;
    return false;
}

// Starts from a fresh CommandLine, so files and flags read before the mistake do not reach the
// caller.
CommandLine Failed(const std::string& message) {
    CommandLine line;
    line.Mode = StartMode::Error;
    line.Error = "hexlark: " + message + TryHelp;
    return line;
}

} // namespace

// Reports the first mistake only, so the order of the checks decides the message: an offset,
// --differences and a single file give "not 1", and the conflict of the two options shows only
// once there are two files.
std::string RequestMistake(const StartRequest& request) {
    const std::size_t files = request.Files.size();
    if (request.GoTo && files == 0)
        return "--goto needs at least one FILE to go to the offset in";
    if (request.Differences && files != 2)
        return "--differences needs exactly two FILEs, not " + std::to_string(files);
    // Differences compares from the beginnings, so an offset would be lost at once.
    if (request.GoTo && request.Differences)
        return "--goto and --differences cannot be used together";
    return {};
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    bool help = false, version = false, optionsEnded = false;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A reference to the element, so it still names the option after ++i has moved on to the
        // option's value.
        const std::string& arg = args[i];
        // A lone "-" is a name like any other: the program reads no standard input.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            // Once the options have ended this takes everything, a second "--" included.
            files.push_back(arg);
        } else if (Among(arg, QtSwitches) || Among(arg.substr(0, arg.find('=')), QtValued)) {
            // Qt's own: QApplication takes it, with its value, from the same command line.
            if (Among(arg, QtValued) && ++i >= args.size())
                return Failed("option '" + arg + "' needs a value");
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            // Only noted here: the pass goes on, so a bad option later in the line still fails.
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--differences") {
            line.Request.Differences = true;
        } else if (arg == "--new-window") {
            line.NewWindow = true;
        } else if (arg == "--goto" || arg.starts_with("--goto=")) {
            // The separate form takes the next argument whatever it looks like: "--goto --help"
            // reads "--help" as the offset. In the joined form, 7 is the length of "--goto=".
            std::string text;
            if (arg != "--goto")
                text = arg.substr(7);
            else if (i + 1 < args.size())
                text = args[++i];
            else
                return Failed("option '--goto' needs an offset");
            // NumberMistake checks the text and stores the number in Offset. The upper limit is
            // the largest Long, so 9223372036854775807 passes and one more is refused.
            if (const std::string mistake = NumberMistake(
                    text, 0, std::numeric_limits<Long>::max(), line.Request.Offset);
                !mistake.empty())
                return Failed("invalid offset '" + text + "' for --goto: " + mistake);
            // A repeated --goto overwrites both the number and its text, so the last one wins.
            line.Request.GoTo = true;
            line.Request.OffsetText = text;
        } else {
            // A switch given a value ("--new-window=1") is a mistake.
            const std::string name = arg.substr(0, arg.find('='));
            // The bare forms were matched by the branches above, so one of these names can get
            // here only with "=" after it.
            if (name == "--help" || name == "--version" || name == "--differences" ||
                name == "--new-window")
                return Failed("option '" + name + "' takes no value");
            return Failed("unrecognized option '" + arg + "'");
        }
    }
    // Returns before the request is checked, so "--help --goto=5" prints the help although no file
    // is given. Help wins when both are asked for.
    if (help || version) {
        line.Mode = help ? StartMode::Help : StartMode::Version;
        return line;
    }
    // Order and duplicates are kept as typed.
    for (const std::string& file : files)
        line.Request.Files.push_back(FullPath(file));
    // Checked after the pass, since files may stand before or after the options that need them.
    if (const std::string mistake = RequestMistake(line.Request); !mistake.empty())
        return Failed(mistake);
    return line;
}

const char* CommandLineHelp() {
    return "Usage: hexlark [OPTION]... [FILE]...\n"
           "Show each FILE as a hexadecimal dump in a window of its own, without ever\n"
           "changing it. When Hexlark already runs for you on this display, the FILEs\n"
           "open in its frame, which comes to the front.\n"
           "\n"
           "  --goto=OFFSET  mark the byte at OFFSET (decimal, or hexadecimal after 0x)\n"
           "                 in each FILE and bring its line to the middle\n"
           "  --differences  compare the two FILEs byte by byte once both are open\n"
           "                 (not with --goto)\n"
           "  --new-window   start a frame of its own even when Hexlark already runs\n"
           "  --help         print this help and exit\n"
           "  --version      print the version and exit\n"
           "  --             end the options: every argument after it is a FILE\n"
           "\n"
           "Qt's own options, such as -style NAME and -platform NAME, are passed to Qt.\n"
           "\n"
           "Exit status: 0 when the FILEs were opened or handed to the running frame, 2\n"
           "for a command line that is not valid.\n";
}
