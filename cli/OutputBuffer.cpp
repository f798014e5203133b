/*
 * Gathers output in memory and writes it to a file descriptor when the buffer is full. Text goes
 * in through Reserve followed by Commit, directly or by way of the Append methods. The owner must
 * call Flush at the end, as no destructor does.
 */
#include "cli/OutputBuffer.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <unistd.h>

OutputBuffer::OutputBuffer(int fd, std::size_t capacity) : Fd(fd), Buffer(capacity) {}

char* OutputBuffer::Reserve(std::size_t n) {
    if (Used + n > Buffer.size()) {
        Flush();
        if (n > Buffer.size())
            Buffer.resize(n);
    }
    return Buffer.data() + Used;
}

void OutputBuffer::Commit(const char* end) {
    Used = static_cast<std::size_t>(end - Buffer.data());
}

void OutputBuffer::Append(std::string_view text) {
    char* at = Reserve(text.size());
    std::memcpy(at, text.data(), text.size());
    Commit(at + text.size());
}

void OutputBuffer::AppendNumber(Long value) {
    // Enough for the longest 64-bit value, -9223372036854775808, sign included.
    constexpr std::size_t digits = 20;
    char* at = Reserve(digits);
    Commit(std::to_chars(at, at + digits, value).ptr);
}

bool OutputBuffer::Flush() {
    std::size_t done = 0;
    while (!Failed && done < Used) {
        const ssize_t n = ::write(Fd, Buffer.data() + done, Used - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Failed = true;
        else
            done += static_cast<std::size_t>(n);
    }
    // After a failure the held text is dropped too.
    Used = 0;
    return !Failed;
}
