#include "cli/Quoted.h"

#include "core/Helpers.h"

namespace {

void AppendEscaped(std::string& out, std::string_view bytes) {
    const HexTable upper;
    for (const char ch : bytes) {
        char pair[2];
        ByteToHex(pair, static_cast<std::uint8_t>(ch), upper.Digits);
        out += "\\x";
        out.append(pair, 2);
    }
}

} // namespace

std::string Quoted(std::string_view text) {
    std::string out = "'";
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = Utf8CharLength(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        const auto second = n > 1 ? static_cast<unsigned char>(text[at + 1]) : 0;
        const bool control = lead < 0x20 || lead == 0x7F || (n == 1 && lead >= 0x80) ||
                             (lead == 0xC2 && second < 0xA0); // U+0080 to U+009F
        if (control)
            AppendEscaped(out, text.substr(at, n));
        else
            out += text.substr(at, n);
        at += n;
    }
    return out + "'";
}
