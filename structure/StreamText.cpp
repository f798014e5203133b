/*
 * Turns a field's bytes into a UTF-8 string. UTF-8 and ASCII are only checked and copied; other
 * encodings go through an iconv converter, opened at its first use and kept in Converters until
 * the TextDecoder is destroyed. A kept converter carries state from one call to the next, so it is
 * reset before each use.
 */
#include "structure/StreamText.h"

#include "structure/Value.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <iconv.h>

namespace kaitai {

namespace {

std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool ValidUtf8(const std::uint8_t* p, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 could begin only overlong forms, and 80 to BF are continuation bytes, so these
        // get length 0 and are refused.
        int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        if (len == 0 || c > 0xF4 || i + static_cast<std::size_t>(len) > n)
            return false;
        const std::uint8_t c1 = p[i + 1];
        // Four lead bytes narrow the range of the second byte: after E0 and F0 a low one would be
        // an overlong form, after ED a high one a surrogate (ED A0 80 is U+D800), after F4 a high
        // one a code point above U+10FFFF.
        if ((c1 & 0xC0) != 0x80 || (c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) ||
            (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F))
            return false;
        for (int k = 2; k < len; ++k)
            if ((p[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80)
                return false;
        i += static_cast<std::size_t>(len);
    }
    return true;
}

} // namespace

TextDecoder::~TextDecoder() {
    for (auto& [name, cd] : Converters)
        iconv_close(static_cast<iconv_t>(cd));
}

std::string TextDecoder::Decode(const std::uint8_t* data, std::size_t n, const std::string& encoding) {
    const std::string name = Upper(encoding);
    // The usual encodings need no converter.
    if (name == "UTF-8" || name == "UTF8") {
        if (!ValidUtf8(data, n))
            throw Error("the bytes are not UTF-8", "ConversionError");
        return std::string(reinterpret_cast<const char*>(data), n);
    }
    if (name == "ASCII" || name == "US-ASCII") {
        if (std::any_of(data, data + n, [](std::uint8_t c) { return c >= 0x80; }))
            throw Error("the bytes are not ASCII", "ConversionError");
        return std::string(reinterpret_cast<const char*>(data), n);
    }
    // The key is the upper-case name, so "utf-16le" and "UTF-16LE" share one converter.
    auto it = Converters.find(name);
    if (it == Converters.end()) {
        iconv_t cd = iconv_open("UTF-8", name.c_str());
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw Error("unknown encoding \"" + encoding + "\"");
        it = Converters.emplace(name, cd).first;
    }
    iconv_t cd = static_cast<iconv_t>(it->second);
    // An earlier call may have thrown partway through its input, so the converter goes back to its
    // initial state.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.resize(n * 4 + 16);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(data));
    std::size_t inLeft = n;
    char* to = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &to, &outLeft) != static_cast<std::size_t>(-1))
            break;
        // Only a full output buffer can be cured by going on; ill-formed or cut-off input ends the
        // call.
        if (errno != E2BIG)
            throw Error("the bytes are not " + encoding, "ConversionError");
        // resize may move the buffer, so the write position is kept as an offset and the pointer
        // made anew from it.
        const std::size_t used = static_cast<std::size_t>(to - out.data());
        out.resize(out.size() * 2);
        to = out.data() + used;
        outLeft = out.size() - used;
    }
    // Ends any shift state the encoding keeps.
    iconv(cd, nullptr, nullptr, &to, &outLeft);
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

} // namespace kaitai
