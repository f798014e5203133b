#pragma once
// A temporary folder for one test, removed with everything in it afterwards.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TempDir {
public:
    TempDir();
    // One in the given folder.
    explicit TempDir(const std::string& parent);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return Root; }
    std::string File(std::string_view name) const { return Root + "/" + std::string(name); }
    // Writes a file and returns its path.
    std::string Write(std::string_view name, std::string_view bytes) const;
    std::string Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const;
    // A file of the given size with no data blocks, written only at the offsets given.
    std::string Sparse(std::string_view name, std::int64_t size) const;

private:
    std::string Root;
};

// Bytes from a fixed seed, the same on every run.
std::string RandomBytes(std::size_t count, unsigned seed);
// How many descriptors of this process are open on the file.
int OpenHandlesTo(const std::string& path);
// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes bytes at an offset of an existing file.
void WriteAt(const std::string& path, std::int64_t offset, std::string_view bytes);
void Truncate(const std::string& path, std::int64_t size);
