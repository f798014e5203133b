#include "encoding/TextDecoder.h"

#include "encoding/CharWidth.h"
#include "platform/CharSet.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

// Stateless multibyte encodings are resynchronised at the last byte no character
// continues past; this far back at most, which a line of real text always has.
constexpr int MultiByteLookBack = 64;
// A shift state is set by an escape sequence and reset at a line end.
constexpr int StatefulLookBack = 256;

iconv_t Descriptor(void* p) { return static_cast<iconv_t>(p); }

std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return u;
}

// The spelling without case, dashes and underscores, to tell the Unicode ones.
std::string Bare(std::string_view s) {
    std::string b;
    for (char c : Upper(s))
        if (c != '-' && c != '_' && c != ' ')
            b += c;
    return b;
}

char32_t Utf32Le(const std::uint8_t* p) {
    return static_cast<char32_t>(p[0]) | static_cast<char32_t>(p[1]) << 8 |
           static_cast<char32_t>(p[2]) << 16 | static_cast<char32_t>(p[3]) << 24;
}

char32_t Utf32Be(const std::uint8_t* p) {
    return static_cast<char32_t>(p[3]) | static_cast<char32_t>(p[2]) << 8 |
           static_cast<char32_t>(p[1]) << 16 | static_cast<char32_t>(p[0]) << 24;
}

bool IsScalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// One conversion of n bytes into at most one character: the bytes taken (0 for an
// incomplete sequence, -1 for an invalid one) and the character, 0 when a shift sequence
// gave none.
int ConvertOne(iconv_t cd, const std::uint8_t* bytes, std::size_t n, char32_t& c) {
    std::uint8_t out[8] = {};
    char* in = reinterpret_cast<char*>(const_cast<std::uint8_t*>(bytes));
    std::size_t inLeft = n;
    char* o = reinterpret_cast<char*>(out);
    std::size_t outLeft = 4;
    const std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    const int taken = static_cast<int>(n - inLeft);
    if (r == static_cast<std::size_t>(-1) && outLeft == 4) {
        if (errno == EINVAL)
            return 0;
        if (errno == E2BIG && taken == 0) {
            // One sequence for two characters: the first one stands for it.
            in = reinterpret_cast<char*>(const_cast<std::uint8_t*>(bytes));
            inLeft = n;
            o = reinterpret_cast<char*>(out);
            outLeft = 8;
            iconv(cd, &in, &inLeft, &o, &outLeft);
            c = Utf32Le(out);
            return static_cast<int>(n - inLeft);
        }
        if (errno != E2BIG && taken == 0)
            return -1;
    }
    c = outLeft == 0 ? Utf32Le(out) : 0;
    return taken;
}

} // namespace

std::string NormalisedEncoding(std::string_view name) {
    const std::string bare = Bare(name);
    if (bare == "MACROMAN")
        return "MACINTOSH";
    if (bare == "SJIS" || bare == "SHIFTJIS")
        return "SHIFT_JIS";
    return std::string(name);
}

std::unique_ptr<TextDecoder> TextDecoder::Open(std::string_view name) {
    if (name.empty())
        return nullptr;
    const std::string iconvName = NormalisedEncoding(name);
    iconv_t to = iconv_open("UTF-32LE", iconvName.c_str());
    if (to == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    iconv_t from = iconv_open(iconvName.c_str(), "UTF-32LE");
    if (from == reinterpret_cast<iconv_t>(-1)) {
        iconv_close(to);
        return nullptr;
    }
    std::unique_ptr<TextDecoder> d(new TextDecoder);
    d->EncodingName = std::string(name);
    d->ToUnicode = to;
    d->FromUnicode = from;

    const std::string bare = Bare(name);
    const struct {
        const char* Bare;
        EncodingFamily Family;
        int Max;
    } unicode[] = {
        {"UTF8", EncodingFamily::Utf8, 4},       {"UTF16LE", EncodingFamily::Utf16Le, 4},
        {"UTF16BE", EncodingFamily::Utf16Be, 4}, {"UTF16", EncodingFamily::Utf16Be, 4},
        {"UTF32LE", EncodingFamily::Utf32Le, 4}, {"UTF32BE", EncodingFamily::Utf32Be, 4},
        {"UTF32", EncodingFamily::Utf32Be, 4},
    };
    for (const auto& u : unicode)
        if (bare == u.Bare) {
            d->Kind = u.Family;
            d->MaxChar = u.Max;
            d->SetByteCells();
            return d;
        }

    // What each byte is on its own tells single-byte from multibyte encodings.
    bool lead = false;
    for (int b = 0; b < 256; ++b) {
        iconv(to, nullptr, nullptr, nullptr, nullptr);
        const auto byte = static_cast<std::uint8_t>(b);
        char32_t c = 0;
        const int taken = ConvertOne(to, &byte, 1, c);
        d->Roles[b] = taken == 0 ? ByteRole::Lead : taken < 0 ? ByteRole::Invalid : ByteRole::Char;
        d->Chars[b] = taken > 0 ? c : 0;
        lead = lead || taken == 0;
    }
    iconv(to, nullptr, nullptr, nullptr, nullptr);
    if (bare.find("2022") != std::string::npos || bare == "UTF7" || bare == "HZ" ||
        bare.rfind("HZ", 0) == 0) {
        d->Kind = EncodingFamily::Stateful;
        d->MaxChar = 8;
        d->SetByteCells();
        return d;
    }
    if (!lead) {
        d->Kind = EncodingFamily::SingleByte;
        d->MaxChar = 1;
        d->SetByteCells();
        return d;
    }
    d->Kind = EncodingFamily::MultiByte;
    d->MaxChar = 4;
    // A byte ends whatever it is part of unless it leads or is the middle of a sequence:
    // a lead followed by it is still incomplete. Every pair is kept, for decoding by lookup.
    for (int b = 0; b < 256; ++b)
        d->EndsChar[b] = d->Roles[b] != ByteRole::Lead;
    for (int l = 0; l < 256; ++l) {
        if (d->Roles[l] != ByteRole::Lead)
            continue;
        std::array<char32_t, 256>& row = d->Pairs.emplace_back();
        d->PairRow[l] = static_cast<std::uint16_t>(d->Pairs.size());
        for (int m = 0; m < 256; ++m) {
            const std::uint8_t pair[2] = {static_cast<std::uint8_t>(l), static_cast<std::uint8_t>(m)};
            char32_t c = 0;
            iconv(to, nullptr, nullptr, nullptr, nullptr);
            const int taken = ConvertOne(to, pair, 2, c);
            row[m] = taken == 2 ? c : taken < 0 ? PairInvalid : PairLonger;
            if (taken == 0)
                d->EndsChar[m] = false;
        }
    }
    iconv(to, nullptr, nullptr, nullptr, nullptr);
    d->SetByteCells();
    return d;
}

namespace {

DecodedCell LeadCell(char32_t c, int length) {
    const CharForm form = FormOf(c);
    return {.Kind = CellKind::Lead,
            .Wide = form.Visible && form.Wide,
            .Length = static_cast<std::uint8_t>(length),
            .Char = form.Visible ? c : 0};
}

} // namespace

void TextDecoder::SetByteCells() {
    for (int b = 0; b < 256; ++b) {
        switch (Kind) {
        // A byte that cannot lead a sequence does not decode, alone.
        case EncodingFamily::Utf8: Alone[b] = b < 0xC2 || b > 0xF4; break;
        case EncodingFamily::SingleByte:
        case EncodingFamily::MultiByte: Alone[b] = Roles[b] != ByteRole::Lead; break;
        default: Alone[b] = false; // units of several bytes; a shift state
        }
        if (!Alone[b])
            continue;
        AnyAlone = true;
        const bool decodes = Kind == EncodingFamily::Utf8 ? b < 0x80 : Roles[b] == ByteRole::Char;
        ByteCells[b] = decodes ? LeadCell(Kind == EncodingFamily::Utf8 ? static_cast<char32_t>(b) : Chars[b], 1)
                               : DecodedCell{};
    }
}

TextDecoder::~TextDecoder() {
    iconv_close(Descriptor(ToUnicode));
    iconv_close(Descriptor(FromUnicode));
}

int TextDecoder::LookBack() const {
    switch (Kind) {
    case EncodingFamily::Utf8: return 3;
    case EncodingFamily::Utf16Le:
    case EncodingFamily::Utf16Be: return 3; // alignment and a high surrogate
    case EncodingFamily::Utf32Le:
    case EncodingFamily::Utf32Be: return 3;
    case EncodingFamily::SingleByte: return 0;
    case EncodingFamily::MultiByte: return MultiByteLookBack;
    case EncodingFamily::Stateful: return StatefulLookBack;
    }
    return 0;
}

TextDecoder::Step TextDecoder::Converted(const std::uint8_t* data, std::size_t size,
                                         std::size_t at) const {
    // Sequences are fed a byte more at a time: iconv tells complete from incomplete, and
    // the bytes it takes are the character's.
    const std::size_t most = std::min<std::size_t>(static_cast<std::size_t>(MaxChar), size - at);
    for (std::size_t n = 1; n <= most; ++n) {
        char32_t c = 0;
        const int taken = ConvertOne(Descriptor(ToUnicode), data + at, n, c);
        if (taken < 0)
            return {};
        if (taken > 0)
            return {taken, c, true};
    }
    return {};
}

TextDecoder::Step TextDecoder::Next(const std::uint8_t* data, std::size_t size,
                                    std::size_t at) const {
    const std::uint8_t* p = data + at;
    const std::size_t left = size - at;
    switch (Kind) {
    case EncodingFamily::Utf8: return Utf8At(p, left);
    case EncodingFamily::Utf16Le:
    case EncodingFamily::Utf16Be: {
        const bool le = Kind == EncodingFamily::Utf16Le;
        const auto unit = [le](const std::uint8_t* q) {
            return static_cast<char32_t>(le ? q[0] | q[1] << 8 : q[1] | q[0] << 8);
        };
        if (left < 2)
            return {};
        const char32_t u = unit(p);
        if (u < 0xD800 || u > 0xDFFF)
            return {2, u, true};
        if (u <= 0xDBFF && left >= 4) {
            const char32_t v = unit(p + 2);
            if (v >= 0xDC00 && v <= 0xDFFF)
                return {4, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00), true};
        }
        return {2, 0, false}; // a lone surrogate: both of its bytes do not decode
    }
    case EncodingFamily::Utf32Le:
    case EncodingFamily::Utf32Be: {
        if (left < 4)
            return {};
        const char32_t c = Kind == EncodingFamily::Utf32Le ? Utf32Le(p) : Utf32Be(p);
        if (!IsScalar(c))
            return {4, 0, false};
        return {4, c, true};
    }
    case EncodingFamily::SingleByte:
        return Roles[p[0]] == ByteRole::Char ? Step{1, Chars[p[0]], true} : Step{};
    case EncodingFamily::MultiByte: {
        if (Roles[p[0]] == ByteRole::Char)
            return {1, Chars[p[0]], true};
        if (Roles[p[0]] == ByteRole::Invalid)
            return {};
        const char32_t pair = left >= 2 ? Pairs[PairRow[p[0]] - 1u][p[1]] : PairLonger;
        if (pair == PairInvalid)
            return {};
        if (pair != PairLonger)
            return {2, pair, true};
        return Converted(data, size, at);
    }
    case EncodingFamily::Stateful: return Converted(data, size, at);
    }
    return {};
}

std::size_t TextDecoder::SyncPoint(const std::uint8_t* data, Long origin, std::size_t from) const {
    const auto back = [&](std::size_t n) {
        return from >= n ? from - n : 0;
    };
    switch (Kind) {
    case EncodingFamily::Utf8:
        // A character starts at any byte that is not a continuation byte.
        return back(3);
    case EncodingFamily::Utf16Le:
    case EncodingFamily::Utf16Be:
    case EncodingFamily::Utf32Le:
    case EncodingFamily::Utf32Be: {
        // Units start at offsets of their size; one unit of UTF-16 before the range may
        // be a high surrogate. Without the bytes before a unit the range starts in, the
        // range starts at the next unit.
        const Long unit = Kind == EncodingFamily::Utf32Le || Kind == EncodingFamily::Utf32Be ? 4 : 2;
        const auto into = static_cast<std::size_t>((origin + static_cast<Long>(from)) % unit);
        if (from < into)
            return from + static_cast<std::size_t>(unit) - into;
        const std::size_t aligned = from - into;
        return unit == 2 && aligned >= 2 ? aligned - 2 : aligned;
    }
    case EncodingFamily::SingleByte: return from;
    case EncodingFamily::MultiByte: {
        const std::size_t limit = back(MultiByteLookBack);
        for (std::size_t at = from; at > limit; --at)
            if (EndsChar[data[at - 1]])
                return at;
        return limit;
    }
    case EncodingFamily::Stateful: {
        // From the last escape sequence, or from the start of the line in the initial
        // state.
        const std::size_t limit = back(StatefulLookBack);
        for (std::size_t at = from; at > limit; --at) {
            if (data[at - 1] == 0x1B)
                return at - 1;
            if (data[at - 1] == '\n')
                return at;
        }
        return limit;
    }
    }
    return from;
}

void TextDecoder::Decode(const std::uint8_t* data, std::size_t size, Long origin, std::size_t from,
                         std::size_t to, DecodedCell* out) const {
    constexpr DecodedCell continuation{.Kind = CellKind::Continuation};
    if (Kind == EncodingFamily::MultiByte || Kind == EncodingFamily::Stateful)
        iconv(Descriptor(ToUnicode), nullptr, nullptr, nullptr, nullptr);
    std::size_t at = SyncPoint(data, origin, from);
    // Bytes before the first unit that starts in the range continue one begun before it,
    // and so do those of a character that starts before the range.
    for (std::size_t i = from; i < std::min(at, to); ++i)
        out[i - from] = continuation;
    while (at < from) {
        const Step s = Next(data, size, at);
        const std::size_t end = at + static_cast<std::size_t>(s.Length);
        for (std::size_t i = from; i < std::min(end, to); ++i)
            out[i - from] = s.Decoded ? continuation : DecodedCell{};
        at = end;
    }
    DecodedCell* cell = out + (std::min(at, to) - from);
    while (at < to) {
        if (AnyAlone) {
            while (at < to && Alone[data[at]])
                *cell++ = ByteCells[data[at++]];
            if (at == to)
                break;
        }
        // UTF-8 is most text: its own decoder is inlined here.
        const Step s = Kind == EncodingFamily::Utf8 ? Utf8At(data + at, size - at) : Next(data, size, at);
        const auto length = static_cast<std::size_t>(s.Length);
        const std::size_t n = std::min(length, to - at);
        if (!s.Decoded) {
            std::fill_n(cell, n, DecodedCell{});
        } else {
            cell[0] = LeadCell(s.Char, s.Length);
            for (std::size_t k = 1; k < n; ++k)
                cell[k] = continuation;
        }
        cell += n;
        at += length;
    }
}

std::string TextDecoder::ToUtf8(const std::uint8_t* data, std::size_t size, Long origin) const {
    (void)origin;
    if (Kind == EncodingFamily::MultiByte || Kind == EncodingFamily::Stateful)
        iconv(Descriptor(ToUnicode), nullptr, nullptr, nullptr, nullptr);
    std::string text;
    text.reserve(size);
    for (std::size_t at = 0; at < size;) {
        const Step s = Next(data, size, at);
        if (s.Decoded) {
            if (s.Char != 0 || Kind != EncodingFamily::Stateful)
                AppendUtf8(text, s.Char);
        } else {
            for (int i = 0; i < s.Length; ++i)
                AppendUtf8(text, 0xFFFD);
        }
        at += static_cast<std::size_t>(s.Length);
    }
    return text;
}

bool TextDecoder::Encode(std::u32string_view text, std::string& bytes, char32_t& bad) const {
    iconv_t cd = Descriptor(FromUnicode);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    bytes.clear();
    for (char32_t c : text) {
        std::uint8_t in[4] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                              static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 24)};
        char out[16];
        char* i = reinterpret_cast<char*>(in);
        std::size_t inLeft = 4;
        char* o = out;
        std::size_t outLeft = sizeof out;
        if (iconv(cd, &i, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1)) {
            bad = c;
            return false;
        }
        bytes.append(out, sizeof out - outLeft);
    }
    // A stateful encoding returns to its initial state at the end of the text.
    char out[16];
    char* o = out;
    std::size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, &o, &outLeft);
    bytes.append(out, sizeof out - outLeft);
    return true;
}
