#pragma once
// Standard output for the command-line companion: text is gathered in one large buffer
// and written in few large writes.

#include "core/Helpers.h"

#include <cstddef>
#include <string_view>
#include <vector>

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

private:
    int Fd;
    std::vector<char> Buffer;
    std::size_t Used = 0;
    bool Failed = false;
};
