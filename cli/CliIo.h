#pragma once
// The messages, inputs and output endings the commands of hexlark-cli share.

#include "cli/OutputBuffer.h"
#include "core/File.h"

#include <string>

// "hexlark-cli: message" on standard error.
void Tell(int errFd, const std::string& message);
// Tells, and gives the exit status of an error.
int Fail(int errFd, const std::string& message);
// Fails with a pointer to --help.
int Usage(int errFd, const std::string& message);
// The error number of the failed read, or 0 when the reading code did not leave one.
std::string CannotRead(const std::string& path, int error);
// Opens a file the way the program does; refuses FIFOs, sockets, character devices and
// directories at once, without blocking. A file that reports no size and holds more than
// can be measured is read as far as it is measured, and the user is told.
bool OpenInput(const std::string& path, ReadOnlyFile& file, Long& size, int errFd);
// Flushes the output: status, or an error when it could not be written.
int Finish(OutputBuffer& out, int status, int errFd);
