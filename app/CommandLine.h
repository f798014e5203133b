#pragma once
// The command line of hexlark: the files to open at start-up, an offset to go to in
// them or a comparison of two, and whether to start a frame of its own.

#include "core/Helpers.h"

#include <string>
#include <string_view>
#include <vector>

// What a start asks of a frame: the files to open, in order, each as a full path as the
// Open dialog makes a typed name; then Go To in each window opened, or Differences on
// the two.
struct StartRequest {
    std::vector<std::string> Files;
    bool GoTo = false;
    Long Offset = 0;
    std::string OffsetText; // as given, for the message when it is beyond a file's end
    bool Differences = false;

    bool operator==(const StartRequest&) const = default;
};

enum class StartMode {
    Frame,   // run a frame, or hand the request to the one running
    Help,    // print the usage and exit
    Version, // print the version and exit
    Error,   // print Error and exit with status 2
};

struct CommandLine {
    StartMode Mode = StartMode::Frame;
    bool NewWindow = false; // a frame of its own even when one is running
    StartRequest Request;
    std::string Error;
};

// What is wrong with the options of a request for its files; empty when nothing is.
std::string RequestMistake(const StartRequest& request);

// The arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The usage and the options, for --help; the manual page says the same.
const char* CommandLineHelp();
