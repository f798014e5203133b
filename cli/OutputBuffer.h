#pragma once
// Standard output for the command-line companion: text is gathered in one large buffer
// and written in few large writes.

#include "core/Helpers.h"

#include <cstddef>
#include <memory>
#include <string_view>

class OutputBuffer {
public:
    explicit OutputBuffer(int fd, std::size_t capacity = std::size_t{4} << 20);

    // Room for at least n bytes at the returned pointer; Commit says where writing ended.
    char* Reserve(std::size_t n);
    void Commit(const char* end);
    void Append(std::string_view text);
    void AppendNumber(Long value);

    // Writes out everything held. False once any write has failed.
    bool Flush();
    // Writes out everything held, then text, without copying it.
    bool WriteThrough(std::string_view text);

private:
    bool WriteAll(const char* bytes, std::size_t count);

    int Fd;
    // Left uninitialised: a short output touches only the pages it writes.
    std::unique_ptr<char[]> Buffer;
    std::size_t Capacity;
    std::size_t Used = 0;
    bool Failed = false;
};
