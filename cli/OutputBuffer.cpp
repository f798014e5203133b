/*
 * Collects output in memory and passes it to write when space runs out or a caller asks. Callers
 * fill the space from Reserve in place and then call Commit, which sets how much is held. After
 * the first failed write nothing more is written, and later flushes return false.
 */
#include "cli/OutputBuffer.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <unistd.h>

OutputBuffer::OutputBuffer(int fd, std::size_t capacity)
    : Fd(fd), Buffer(std::make_unique_for_overwrite<char[]>(capacity)), Capacity(capacity) {}

char* OutputBuffer::Reserve(std::size_t n) {
    if (Used + n > Capacity) {
        Flush();
        if (n > Capacity) {
            // The flush above emptied the buffer, so the old one can be dropped without copying.
            Buffer = std::make_unique_for_overwrite<char[]>(n);
            Capacity = n;
        }
    }
    return Buffer.get() + Used;
}

void OutputBuffer::Commit(const char* end) {
    Used = static_cast<std::size_t>(end - Buffer.get());
}

void OutputBuffer::Append(std::string_view text) {
    char* at = Reserve(text.size());
    std::memcpy(at, text.data(), text.size());
    Commit(at + text.size());
}

void OutputBuffer::AppendNumber(Long value) {
    // Enough for the longest signed 64-bit value, -9223372036854775808.
    constexpr std::size_t digits = 20;
    char* at = Reserve(digits);
    Commit(std::to_chars(at, at + digits, value).ptr);
}

bool OutputBuffer::Flush() {
    WriteAll(Buffer.get(), Used);
    Used = 0;
    return !Failed;
}

bool OutputBuffer::WriteThrough(std::string_view text) {
    return Flush() && WriteAll(text.data(), text.size());
}

bool OutputBuffer::WriteAll(const char* bytes, std::size_t count) {
    std::size_t done = 0;
    while (!Failed && done < count) {
        const ssize_t n = ::write(Fd, bytes + done, count - done);
        // A signal interrupted the call before anything was written, so it is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Failed = true;
        else
            done += static_cast<std::size_t>(n);
    }
    return !Failed;
}
