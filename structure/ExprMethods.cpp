/*
 * Answers method calls on values that are not objects, and casts to the built-in types. CallMethod
 * branches on the value's kind, checks the argument count with Arity and then computes the result
 * or asks the Context, which serves streams and text decoding. Strings are measured in characters
 * by way of CharStarts, while bytes and arrays are measured in elements. CastBuiltIn relies on
 * BuiltInBits to tell whether a name is a built-in number and how wide it is. Integer results pass
 * through IntFromWide, and errors are thrown as Error.
 */
#include "structure/ExprMethods.h"

#include "structure/ExprMath.h"

#include <algorithm>
#include <cmath>

namespace kaitai {
namespace {

[[noreturn]] void NoMethod(const Value& value, std::string_view name) {
    throw Error("no method '" + std::string(name) + "' on " + std::string(KindName(value)));
}

void Arity(std::string_view name, const std::vector<Value>& args, std::size_t min,
           std::size_t max) {
    if (args.size() < min || args.size() > max)
        throw Error("'" + std::string(name) + "' takes " +
                    (min == max ? std::to_string(min) : std::to_string(min) + " or " +
                                                            std::to_string(max)) +
                    " argument" + (max == 1 ? "" : "s") + ", not " + std::to_string(args.size()));
}

// The offsets at which the UTF-8 characters of text begin, and its size at the end.
std::vector<std::size_t> CharStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    // A UTF-8 continuation byte has the form 10xxxxxx and starts no character. "éa" is the bytes
    // C3 A9 61, so the result is 0, 2, 3.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    // The closing entry gives the last character an end as well. The list is therefore never
    // empty, and the number of characters is its size less one.
    starts.push_back(text.size());
    return starts;
}

std::string IntToString(const Value& value, std::int64_t radix) {
    if (radix < 2 || radix > 36)
        throw Error("a radix of " + std::to_string(radix) + " (2 to 36 are known)");
    const __int128 wide = WideOf(value);
    // The sign is split off so that the digit loop works on an unsigned magnitude; the minus is
    // added last, before the reversal.
    unsigned __int128 magnitude = wide < 0 ? -static_cast<unsigned __int128>(wide)
                                           : static_cast<unsigned __int128>(wide);
    std::string digits;
    // The digits come out lowest first: -10 in base 2 collects "0101", then "-", and is reversed
    // to "-1010". The body runs once even for zero, which gives "0".
    do {
        digits += "0123456789abcdefghijklmnopqrstuvwxyz"[static_cast<int>(magnitude % radix)];
        magnitude /= radix;
    } while (magnitude != 0);
    if (wide < 0)
        digits += '-';
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// The whole text, an optional sign and digits of the radix; anything else is a
// ConversionError, as is a number beyond 64 bits.
Value StringToInt(const std::string& text, std::int64_t radix) {
    if (radix < 2 || radix > 36)
        throw Error("a radix of " + std::to_string(radix) + " (2 to 36 are known)");
    // The lambda only throws; its Value return type lets each failing test be written as a return.
    auto fail = [&]() -> Value {
        throw Error("\"" + text + "\" is not an integer of base " + std::to_string(radix),
                    "ConversionError");
    };
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        at = 1;
    // Catches the empty text and a sign with nothing after it.
    if (at == text.size())
        return fail();
    unsigned __int128 magnitude = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        // 99 is above the largest radix, so a character that is no digit fails the same test as a
        // digit too large for the base.
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'z' ? c - 'a' + 10
                    : c >= 'A' && c <= 'Z' ? c - 'A' + 10
                                           : 99;
        if (digit >= radix)
            return fail();
        magnitude = magnitude * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
        // Stopping here keeps the magnitude at 2^64 or less before each step, so that multiplying
        // by at most 36 cannot overflow 128 bits however long the text is. Exactly 2^64 still
        // passes and is refused by the range test after the loop.
        if (magnitude > (static_cast<unsigned __int128>(1) << 64))
            return fail();
    }
    const __int128 value = negative ? -static_cast<__int128>(magnitude)
                                    : static_cast<__int128>(magnitude);
    // The accepted range is that of int64 and uint64 together: "-9223372036854775808" and
    // "18446744073709551615" are its ends.
    if (value < INT64_MIN || value > static_cast<__int128>(UINT64_MAX))
        return fail();
    return IntFromWide(value, false);
}

Value FloatToInt(double d) {
    if (!std::isfinite(d) || d <= -9223372036854775809.0 || d >= 18446744073709551616.0)
        throw Error("the float " + Describe(d) + " has no integer value", "ConversionError");
    // Both casts cut toward zero, so -2.7 gives -2, where floor division would go down to -3. The
    // other branch goes through 128 bits because a value from 2^63 up fits only a uint64.
    if (d < 0)
        return static_cast<std::int64_t>(d);
    return IntFromWide(static_cast<__int128>(d), false);
}

// The elements of bytes or an array, for first, last, min and max.
std::vector<Value> Elements(const Value& value) {
    if (value.IsArray())
        return value.AsArray();
    // Each byte becomes an integer from 0 to 255.
    std::vector<Value> elements;
    for (std::uint8_t b : value.AsBytes())
        elements.emplace_back(std::int64_t{b});
    return elements;
}

Value Extreme(const Value& value, std::string_view name) {
    const std::size_t size = value.IsBytes() ? value.AsBytes().size() : value.AsArray().size();
    // Must come before the branches below: front, back and the dereferenced min_element need at
    // least one element.
    if (size == 0)
        throw Error("'" + std::string(name) + "' of an empty " +
                    (value.IsBytes() ? "byte array" : "array"));
    if (value.IsBytes()) {
        const Bytes& bytes = value.AsBytes();
        if (name == "first")
            return std::int64_t{bytes.front()};
        if (name == "last")
            return std::int64_t{bytes.back()};
        return std::int64_t{name == "min" ? *std::min_element(bytes.begin(), bytes.end())
                                          : *std::max_element(bytes.begin(), bytes.end())};
    }
    const Array& array = value.AsArray();
    if (name == "first")
        return array.front();
    if (name == "last")
        return array.back();
    // The elements are compared with the language's own < and >, so integers and floats may mix
    // while a string beside a number throws. The first element is also compared with itself, so
    // even a single element of a kind without an order throws. Among equals the earliest is kept.
    Value best = array.front();
    for (const Value& element : array) {
        const bool below = ApplyBinary(ExprOp::Lt, element, best).AsBool();
        if (name == "min" ? below : ApplyBinary(ExprOp::Gt, element, best).AsBool())
            best = element;
    }
    return best;
}

Value StringMethod(const std::string& text, std::string_view name,
                   const std::vector<Value>& args) {
    if (name == "length") {
        Arity(name, args, 0, 0);
        return static_cast<std::int64_t>(CharStarts(text).size() - 1);
    }
    if (name == "reverse") {
        Arity(name, args, 0, 0);
        const std::vector<std::size_t> starts = CharStarts(text);
        std::string reversed;
        // Walks from the last character to the first and copies whole characters, so multi-byte
        // ones stay intact: "aé" has the starts 0, 1, 3 and gives bytes 1 to 2, then byte 0.
        for (std::size_t i = starts.size() - 1; i > 0; --i)
            reversed += text.substr(starts[i - 1], starts[i] - starts[i - 1]);
        return reversed;
    }
    if (name == "substring") {
        Arity(name, args, 2, 2);
        const std::vector<std::size_t> starts = CharStarts(text);
        const std::int64_t length = static_cast<std::int64_t>(starts.size() - 1);
        const std::int64_t from = args[0].AsInt(), to = args[1].AsInt();
        // Both bounds count characters and the end is exclusive. `to` may equal the length, since
        // starts holds the end of the text there. For "aéb", substring(1, 2) takes starts 1 and 3
        // and gives "é".
        if (from < 0 || to < from || to > length)
            throw Error("substring(" + std::to_string(from) + ", " + std::to_string(to) +
                        ") of a string of " + std::to_string(length) + " characters");
        return text.substr(starts[static_cast<std::size_t>(from)],
                           starts[static_cast<std::size_t>(to)] -
                               starts[static_cast<std::size_t>(from)]);
    }
    if (name == "to_i") {
        Arity(name, args, 0, 1);
        return StringToInt(text, args.empty() ? 10 : args[0].AsInt());
    }
    if (name == "to_s") {
        Arity(name, args, 0, 0);
        return text;
    }
    NoMethod(Value(text), name);
}

} // namespace

Value CallMethod(const Value& value, std::string_view name, const std::vector<Value>& args,
                 Context& context) {
    if (value.IsStream()) {
        Arity(name, args, 0, 0);
        return context.StreamMember(value.AsStream(), name);
    }
    if (value.IsString())
        return StringMethod(value.AsString(), name, args);
    // A kind that lacks the name leaves its branch without returning and reaches NoMethod at the
    // end.
    if (value.IsInt()) {
        if (name == "to_s") {
            Arity(name, args, 0, 1);
            return IntToString(value, args.empty() ? 10 : args[0].AsInt());
        }
        if (name == "to_i") {
            Arity(name, args, 0, 0);
            return value;
        }
    } else if (value.IsFloat()) {
        if (name == "to_i") {
            Arity(name, args, 0, 0);
            return FloatToInt(value.AsFloat());
        }
    } else if (value.IsBool() || value.IsEnum()) {
        if (name == "to_i") {
            Arity(name, args, 0, 0);
            // true gives 1 and false 0; an enum gives its number.
            return value.IsBool() ? std::int64_t{value.AsBool()} : value.AsEnum().value;
        }
    } else if (value.IsBytes() || value.IsArray()) {
        if (name == "length" || name == "size") {
            Arity(name, args, 0, 0);
            return static_cast<std::int64_t>(value.IsBytes() ? value.AsBytes().size()
                                                             : value.AsArray().size());
        }
        if (name == "first" || name == "last" || name == "min" || name == "max") {
            Arity(name, args, 0, 0);
            return Extreme(value, name);
        }
        // Bytes have no encoding of their own, so the argument naming one is required.
        if (name == "to_s" && value.IsBytes()) {
            Arity(name, args, 1, 1);
            return context.Decode(value.AsBytes(), args[0].AsString());
        }
    } else if (value.IsNull()) {
        throw Error("'" + std::string(name) + "' of nothing (a field that is absent)");
    }
    NoMethod(value, name);
}

std::optional<std::uint64_t> BuiltInBits(const TypeName& type) {
    if (type.path.size() != 1 || type.array)
        return std::nullopt;
    std::string_view name = type.path[0];
    // The byte order does not change the size, so "u4le" is looked up as "u4". The length test
    // leaves at least two characters for the lookups below.
    if (name.size() >= 4 && (name.ends_with("le") || name.ends_with("be")))
        name.remove_suffix(2);
    if (name == "u1" || name == "s1")
        return 8;
    if (name == "u2" || name == "s2")
        return 16;
    if (name == "u4" || name == "s4" || name == "f4")
        return 32;
    if (name == "u8" || name == "s8" || name == "f8")
        return 64;
    // At most two digits reach stoi, so it cannot overflow. b1 to b64 have a size; b0 and b65 give
    // nothing.
    if (name.size() >= 2 && name[0] == 'b' && name.size() <= 3 &&
        std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const int bits = std::stoi(std::string(name.substr(1)));
        if (bits >= 1 && bits <= 64)
            return static_cast<std::uint64_t>(bits);
    }
    return std::nullopt;
}

// There are three outcomes: a value, an Error when the type is built in but the value does not
// suit it, and nothing when the name is not a built-in type, which leaves the cast to the caller.
std::optional<Value> CastBuiltIn(const Value& value, const TypeName& type) {
    if (type.array) {
        if (value.IsBytes())
            return Value(Elements(value));
        if (value.IsArray())
            return value;
        throw Error("cannot cast " + std::string(KindName(value)) + " to " + type.Text());
    }
    if (type.path.size() != 1)
        return std::nullopt;
    const std::string& name = type.path[0];
    auto mismatch = [&]() -> Value {
        throw Error("cannot cast " + std::string(KindName(value)) + " to " + name);
    };
    if (name == "bytes") {
        if (value.IsBytes())
            return value;
        if (!value.IsArray())
            return mismatch();
        Bytes bytes;
        for (const Value& element : value.AsArray()) {
            // The kind is tested first because WideOf expects an integer. One element outside 0 to
            // 255 refuses the whole cast; nothing is cut to a byte.
            if (!element.IsInt() || WideOf(element) < 0 || WideOf(element) > 255)
                return mismatch();
            bytes.push_back(static_cast<std::uint8_t>(element.AsInt()));
        }
        return Value(std::move(bytes));
    }
    if (name == "str")
        return value.IsString() ? value : mismatch();
    if (name == "bool")
        return value.IsBool() ? value : mismatch();
    // After this test the name is known to be a number type, so its first letter is enough to tell
    // f, b and s apart; the rest is unsigned.
    const std::optional<std::uint64_t> bits = BuiltInBits(type);
    if (!bits)
        return std::nullopt;
    if (name[0] == 'f')
        return value.IsNumber() ? Value(value.AsFloat()) : mismatch();
    // A bool already is a one-bit value and stays a bool, while an integer cast to b1 becomes its
    // lowest bit, 0 or 1.
    if (name[0] == 'b' && *bits == 1 && value.IsBool())
        return value;
    if (!value.IsInt())
        return mismatch();
    // The value as the type holds it: its low bits, signed for an sN.
    std::uint64_t low = value.AsBits();
    // At 64 bits there is nothing to mask, and shifting a 64-bit one by 64 would be undefined.
    if (*bits < 64)
        low &= (std::uint64_t{1} << *bits) - 1;
    // When the top bit of the type is set, 2^bits is taken off: 200 as s1 has bit 7 set and gives
    // 200 - 256 = -56.
    if (name[0] == 's' && *bits < 64 && (low >> (*bits - 1)) != 0)
        return IntFromWide(static_cast<__int128>(low) - (static_cast<__int128>(1) << *bits), false);
    if (name[0] == 's')
        return IntFromWide(static_cast<std::int64_t>(low), false);
    return IntFromWide(low, false);
}

} // namespace kaitai
