#pragma once
// Strings of a format decoded to UTF-8 from their encoding, through iconv.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace kaitai {

// One per parse: it keeps a converter open for each encoding met. Not thread-safe.
class TextDecoder {
public:
    TextDecoder() = default;
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // The bytes as UTF-8; throws Error for an unknown encoding or bytes that are not of it.
    std::string Decode(const std::uint8_t* data, std::size_t n, const std::string& encoding);

private:
    std::map<std::string, void*> Converters;
};

} // namespace kaitai
