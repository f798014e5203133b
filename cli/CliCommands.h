#pragma once
// The commands of hexlark-cli on the engines of the program.

#include <string>
#include <vector>

// Exit statuses.
inline constexpr int CLI_OK = 0;
inline constexpr int CLI_NOTFOUND = 1;
inline constexpr int CLI_ERROR = 2;

// Runs one command line (the arguments after the program name), writing results to outFd
// and messages to errFd. Returns the exit status.
int RunCli(const std::vector<std::string>& args, int outFd, int errFd);
