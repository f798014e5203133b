/*
 * Makes the one line of text that stands for a tree node's value. NodeValueText picks by the
 * node's kind, and helpers write numbers, strings and raw bytes; raw bytes alone are fetched from
 * their stream at this point, so only they can turn out unreadable. Long strings and byte fields
 * are cut with an ellipsis.
 */
#include "structure/StructureText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace kaitai {

namespace {

// Takes the lowest four bits first and puts each digit in front: 258 gives 2, then 0, then 1, so
// "102". The test comes after the first digit, so zero gives "0" and not an empty string.
std::string Hex(std::uint64_t v, const char* digits) {
    std::string s;
    do {
        s.insert(s.begin(), digits[v & 15]);
        v >>= 4;
    } while (v);
    return s;
}

std::string IntText(const Node& n, const char* digits) {
    // A negative number gets no hexadecimal: -5 would read FFFFFFFFFFFFFFFB, all 64 bits of Bits.
    if (n.Signed && static_cast<std::int64_t>(n.Bits) < 0)
        return std::to_string(static_cast<std::int64_t>(n.Bits));
    std::string s = std::to_string(n.Bits);
    // Small numbers read the same in both radixes.
    if (n.Bits > 9)
        s += " (0x" + Hex(n.Bits, digits) + ")";
    return s;
}

std::string FloatText(double d) {
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d > 0 ? "Infinity" : "-Infinity";
    std::array<char, 32> buf{};
    // Without a precision this writes the shortest text that reads back as the same double, which
    // fits in 32 characters. No terminator is written, so r.ptr marks the end.
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), d);
    return std::string(buf.data(), r.ptr);
}

// A string as a quoted literal: control characters escaped, so a field cannot break the
// row it is shown in.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i, ++chars) {
        // Tested only when another character follows, so a string of exactly ShownValueChars is
        // shown whole. A cut string gets no closing quote.
        if (chars == ShownValueChars) {
            out += "\u2026";
            return out;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            // Indexed by the character's code, with a dot where there is no short escape: 9 gives
            // \t, while 1 goes on to \x01. The test c < 14 keeps the index inside the table.
            const char* names = "0......abtnvfr";
            if (c < 14 && names[c] != '.') {
                out += '\\';
                out += names[c];
            } else {
                out += "\\x";
                out += "0123456789abcdef"[c >> 4];
                out += "0123456789abcdef"[c & 15];
            }
        } else {
            // A character of several bytes counts once.
            const std::size_t len = Utf8CharLength(s, i);
            out.append(s, i, len);
            // The loop's own step adds the last byte: a character of two bytes moves i by 1 here
            // and 1 there.
            i += len - 1;
        }
    }
    return out + "\"";
}

std::string RawText(const RawField& r, const char* digits) {
    if (r.Length == 0)
        return "(none)";
    std::array<std::uint8_t, ShownValueBytes> bytes{};
    // The smaller is taken as a Long before the cast, so a huge length cannot be shortened by it.
    const auto count = static_cast<std::size_t>(std::min<Long>(r.Length, static_cast<Long>(bytes.size())));
    try {
        if (!r.Io)
            return "";
        r.Io->CopyAt(r.Pos, bytes.data(), count);
    } catch (const Error&) {
        // The error ends here, so a field that cannot be read costs its own text and not the
        // caller's work.
        return "(cannot be read)";
    }
    std::string s;
    for (std::size_t i = 0; i < count; ++i) {
        if (i)
            s += ' ';
        s += digits[bytes[i] >> 4];
        s += digits[bytes[i] & 15];
    }
    if (r.Length > static_cast<Long>(count))
        s += " \u2026";
    return s;
}

std::string ListText(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " element" : " elements");
}

} // namespace

std::string NodeValueText(const Tree& tree, NodeId id, const char* hexDigits) {
    const Node& n = tree[id];
    // What Bits holds depends on Kind: the number itself, the bit pattern of a double, or an
    // index, as into Values.
    switch (n.Kind) {
    case NodeKind::Int: return IntText(n, hexDigits);
    case NodeKind::Float: return FloatText(std::bit_cast<double>(n.Bits));
    case NodeKind::Bool: return n.Bits ? "true" : "false";
    case NodeKind::Enum: {
        const std::int64_t v = static_cast<std::int64_t>(n.Bits);
        const std::string number = n.Signed ? std::to_string(v) : std::to_string(n.Bits);
        // Names are looked up by the signed value, even for an unsigned field. A value without a
        // name shows its number alone.
        if (n.Attr && n.Attr->Enum)
            if (auto it = n.Attr->Enum->Names.find(v); it != n.Attr->Enum->Names.end())
                return it->second + " (" + number + ")";
        return number;
    }
    case NodeKind::Str: return Quoted(tree.Text(id));
    case NodeKind::Raw: return RawText(tree.Raw(id), hexDigits);
    case NodeKind::Object: {
        const Object& o = tree.ObjectOf(id);
        return o.Type ? o.Type->Name : std::string();
    }
    case NodeKind::List: return ListText(tree.ChildrenOf(id).size());
    case NodeKind::Value: return Describe(tree.Values[n.Bits]);
    case NodeKind::Error: return tree.Text(id);
    }
    return {};
}

} // namespace kaitai
