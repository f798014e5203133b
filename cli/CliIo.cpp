/*
 * Gives the commands one form for messages, for opening inputs and for ending output. Errors pass
 * through Fail, which yields CLI_ERROR, so a caller can tell the user and return in one statement.
 */
#include "cli/CliIo.h"

#include "cli/CliCommands.h"
#include "cli/Quoted.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

// A message that cannot be written is dropped; the exit status still tells of the error.
void Tell(int errFd, const std::string& message) {
    OutputBuffer err(errFd, 4096);
    err.Append("hexlark-cli: " + message + "\n");
    err.Flush();
}

int Fail(int errFd, const std::string& message) {
    Tell(errFd, message);
    return CLI_ERROR;
}

int Usage(int errFd, const std::string& message) {
    return Fail(errFd, message + "\nTry 'hexlark-cli --help' for more information.");
}

std::string CannotRead(const std::string& path, int error) {
    return "cannot read " + Quoted(path) + ": " +
           (error != 0 ? std::strerror(error) : "the file could not be read");
}

namespace {

// Looks at the path again to find a clearer reason than the open gave. A missing file is reported
// by stat itself, a directory by its kind; a regular file without read permission falls through to
// the open's own error.
std::string WhyNotOpened(const std::string& path, int openError) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return std::strerror(errno);
    if (S_ISDIR(st.st_mode))
        return "is a directory";
    if (S_ISFIFO(st.st_mode))
        return "is a FIFO";
    if (S_ISSOCK(st.st_mode))
        return "is a socket";
    if (S_ISCHR(st.st_mode))
        return "is a character device";
    return std::strerror(openError);
}

} // namespace

bool OpenInput(const std::string& path, ReadOnlyFile& file, Long& size, int errFd) {
    errno = 0;
    bool cut = false;
    if (OpenAndSize(path, file, size, &cut)) {
        // Only a warning: the open still succeeds.
        if (cut)
            Tell(errFd, Quoted(path) + " reports no size; only its first " +
                            std::to_string(MeasureLimit >> 20) + " MiB are read");
        return true;
    }
    Fail(errFd, "cannot open " + Quoted(path) + ": " + WhyNotOpened(path, errno));
    return false;
}

int Finish(OutputBuffer& out, int status, int errFd) {
    if (!out.Flush())
        return Fail(errFd, std::string("cannot write the output: ") + std::strerror(errno));
    return status;
}
