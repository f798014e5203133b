/*
 * Gives a test its own uniquely named folder, which lasts as long as the object, and the file
 * operations to fill and inspect it. The Write overloads and Sparse put files below that folder
 * and return their paths, which the free functions then take. Failures to write or resize throw,
 * which stops a test at its set-up.
 */
#include "tests/TempDir.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path().string()) {}

TempDir::TempDir(const std::string& parent) {
    std::string pattern = (std::filesystem::path(parent) / "hexlark-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern has to be writable and holds the
    // real path afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    Root = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may take permissions away; give them back so everything can be removed.
    for (auto& e : std::filesystem::recursive_directory_iterator(Root, ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(Root, ec);
}

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
    std::string path = File(name);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot write " + path);
    ::close(fd);
    return path;
}

std::string TempDir::Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
    return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string TempDir::Sparse(std::string_view name, std::int64_t size) const {
    // The file has to exist before Truncate can size it; growing it from empty leaves a hole that
    // reads as zeros.
    std::string path = Write(name, std::string_view{});
    Truncate(path, size);
    return path;
}

std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    return bytes;
}

int OpenHandlesTo(const std::string& path) {
    int count = 0;
    std::error_code ec;
    // Each entry is a symbolic link to what is open, compared here as text, so path must be
    // absolute and free of links.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec))
        if (std::filesystem::read_symlink(fd.path(), ec) == path)
            ++count;
    return count;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteAt(const std::string& path, std::int64_t offset, std::string_view bytes) {
    // Without O_CREAT a missing file is an error, and without O_TRUNC the bytes around the written
    // range stay.
    int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0 ||
        ::pwrite(fd, bytes.data(), bytes.size(), offset) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot write " + path);
    ::close(fd);
}

void Truncate(const std::string& path, std::int64_t size) {
    if (::truncate(path.c_str(), size) != 0)
        throw std::runtime_error("cannot truncate " + path);
}
