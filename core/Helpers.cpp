#include "core/Helpers.h"

#include <cctype>

void HexTable::SetLowerCase(bool lower) {
    for (char& c : Digits)
        if (c != '\0')
            c = static_cast<char>(lower ? std::tolower(static_cast<unsigned char>(c))
                                        : std::toupper(static_cast<unsigned char>(c)));
}

std::string ShortenPath(std::string_view Src, std::size_t MaxLen) {
    if (Src.size() <= MaxLen)
        return std::string(Src);
    const std::string_view ellipsis = "/...";
    // Keep what stands before the first separator (empty for an absolute path), then
    // the tail from the first separator that leaves the whole within MaxLen.
    std::size_t first = Src.find('/');
    std::string head(first == std::string_view::npos ? std::string_view{} : Src.substr(0, first));
    head += ellipsis;
    if (head.size() < MaxLen) {
        std::size_t from = Src.size() - MaxLen + head.size();
        std::size_t slash = Src.find('/', from);
        if (slash != std::string_view::npos)
            return head + std::string(Src.substr(slash));
    }
    // No separator where one is needed (a hand-edited name, a very long last component):
    // keep as much of the tail as fits after "...".
    if (MaxLen <= 3)
        return std::string(Src.substr(Src.size() - MaxLen));
    return "..." + std::string(Src.substr(Src.size() - (MaxLen - 3)));
}

void LongToHex(char* Dst, std::uint64_t Value, int Digits, const char* Table) {
    for (int i = Digits - 1; i >= 0; --i) {
        Dst[i] = Table[Value & 15];
        Value >>= 4;
    }
}

bool HexToLong(std::string_view Text, std::int32_t& Value) {
    std::uint32_t v = 0;
    Value = 0;
    for (std::size_t i = 0; i < Text.size() && i < 8; ++i) {
        char c = Text[i];
        if (c == '\0')
            break;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        v = v * 16 + static_cast<std::uint32_t>(digit);
    }
    Value = static_cast<std::int32_t>(v);
    return true;
}
