/*
 * Reads, prints and compares the values held in the variant. The accessors check the kind first
 * and throw through one shared helper, so a wrong kind surfaces as an Error with a readable
 * message. The printer and the equality test branch on the kind before they call the matching
 * accessor, and both recurse into arrays. The order of their branches matters: the signedness of
 * integers and mixed representations are settled before the plain cases.
 */
#include "structure/Value.h"

#include <cstdio>
#include <cstdlib>

namespace kaitai {
namespace {

[[noreturn]] void Mismatch(const Value& value, const char* wanted) {
    throw Error(std::string("expected ") + wanted + ", got " + std::string(KindName(value)));
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            // Three octal digits with leading zeros, so that a digit following in the text is not
            // taken for part of the escape: a newline before a 7 gives \0127.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// -1, 0 or 1 as a is below, equal to or above b, both integers of either signedness.
int CompareInts(const Value& a, const Value& b) {
    // 128 bits hold both ranges, from -2^63 to 2^64 - 1. As 64-bit patterns -1 and 2^64 - 1 would
    // come out equal; here x is -1 and y is 18446744073709551615, which gives -1.
    const __int128 x = a.IsUnsigned() ? __int128(a.AsBits()) : __int128(a.AsInt());
    const __int128 y = b.IsUnsigned() ? __int128(b.AsBits()) : __int128(b.AsInt());
    return x < y ? -1 : x > y;
}

} // namespace

bool Value::AsBool() const {
    if (!IsBool())
        Mismatch(*this, "a boolean");
    return std::get<bool>(v);
}

std::int64_t Value::AsInt() const {
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (const auto* u = std::get_if<std::uint64_t>(&v)) {
        if (*u > static_cast<std::uint64_t>(INT64_MAX))
            throw Error("the integer " + std::to_string(*u) + " is beyond 2^63 - 1 here");
        return static_cast<std::int64_t>(*u);
    }
    Mismatch(*this, "an integer");
}

std::uint64_t Value::AsBits() const {
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<std::uint64_t>(*i);
    if (const auto* u = std::get_if<std::uint64_t>(&v))
        return *u;
    Mismatch(*this, "an integer");
}

double Value::AsFloat() const {
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    if (const auto* u = std::get_if<std::uint64_t>(&v))
        return static_cast<double>(*u);
    Mismatch(*this, "a number");
}

const std::string& Value::AsString() const {
    if (!IsString())
        Mismatch(*this, "a string");
    return std::get<std::string>(v);
}

const Bytes& Value::AsBytes() const {
    if (!IsBytes())
        Mismatch(*this, "bytes");
    return *std::get<std::shared_ptr<const Bytes>>(v);
}

const Array& Value::AsArray() const {
    if (!IsArray())
        Mismatch(*this, "an array");
    return *std::get<std::shared_ptr<const Array>>(v);
}

EnumValue Value::AsEnum() const {
    if (!IsEnum())
        Mismatch(*this, "an enum");
    return std::get<EnumValue>(v);
}

Object* Value::AsObject() const {
    if (!IsObject())
        Mismatch(*this, "an object");
    return std::get<ObjectRef>(v).object;
}

Stream* Value::AsStream() const {
    if (!IsStream())
        Mismatch(*this, "a stream");
    return std::get<StreamRef>(v).stream;
}

std::string_view KindName(const Value& value) {
    // Indexed by the variant's position, so the names must follow the order of its alternatives;
    // "an integer" stands twice, for the signed and the unsigned one.
    static constexpr std::string_view kNames[] = {"nothing", "a boolean", "an integer",
                                                  "an integer", "a float", "a string", "bytes",
                                                  "an array", "an enum", "an object", "a stream"};
    return kNames[value.v.index()];
}

std::string Describe(const Value& value) {
    if (value.IsNull())
        return "null";
    if (value.IsBool())
        return value.AsBool() ? "true" : "false";
    // Tested before IsInt, which is true for unsigned values too: AsInt would throw for one above
    // 2^63 - 1.
    if (value.IsUnsigned())
        return std::to_string(value.AsBits());
    if (value.IsInt())
        return std::to_string(value.AsInt());
    if (value.IsFloat()) {
        // The shortest text that reads back as the same double.
        char text[32];
        // 15 digits are enough for 0.1, 1.0 / 3 needs 16 to read back equal, and 17 suffice for
        // every finite double. A NaN equals nothing, so it runs through all three and keeps the
        // last text.
        for (int digits = 15; digits <= 17; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, value.AsFloat());
            if (std::strtod(text, nullptr) == value.AsFloat())
                break;
        }
        // A float shows as one: 1.0, not 1.
        const std::string shown = text;
        // Only signs and digits means that no point, exponent, inf or nan is there: -3 becomes
        // -3.0, while 1e+300 stays as it is.
        return shown.find_first_not_of("-0123456789") == std::string::npos ? shown + ".0" : shown;
    }
    if (value.IsString())
        return Quoted(value.AsString());
    if (value.IsBytes()) {
        std::string out = "[";
        for (std::uint8_t b : value.AsBytes()) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02x", b);
            out += (out.size() > 1 ? ", " : "") + std::string(hex);
        }
        return out + "]";
    }
    if (value.IsArray()) {
        std::string out = "[";
        for (const Value& element : value.AsArray())
            out += (out.size() > 1 ? ", " : "") + Describe(element);
        return out + "]";
    }
    if (value.IsEnum())
        return std::to_string(value.AsEnum().value);
    return std::string(KindName(value));
}

bool Equal(const Value& a, const Value& b) {
    if (a.IsInt() && b.IsInt())
        return CompareInts(a, b) == 0;
    if (a.IsNumber() && b.IsNumber())
        return a.AsFloat() == b.AsFloat();
    // True only for bytes on one side and an array on the other, as no value is both.
    if (a.IsBytes() != b.IsBytes() && (a.IsArray() || b.IsArray())) {
        // A byte array and an array of integers: element by element.
        const Bytes& bytes = a.IsBytes() ? a.AsBytes() : b.AsBytes();
        const Array& array = a.IsArray() ? a.AsArray() : b.AsArray();
        if (bytes.size() != array.size())
            return false;
        // The byte is widened to an integer and compared through Equal, so an element that is a
        // signed 1, an unsigned 1 or 1.0 matches the byte 1.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (!Equal(Value(std::int64_t{bytes[i]}), array[i]))
                return false;
        return true;
    }
    // Signed against unsigned and integer against float differ in index too, which is why they are
    // handled above. From here on both sides have one kind, so testing a alone is enough.
    if (a.v.index() != b.v.index())
        return false;
    if (a.IsNull())
        return true;
    if (a.IsBool())
        return a.AsBool() == b.AsBool();
    if (a.IsString())
        return a.AsString() == b.AsString();
    if (a.IsBytes())
        return a.AsBytes() == b.AsBytes();
    if (a.IsArray()) {
        const Array& x = a.AsArray();
        const Array& y = b.AsArray();
        if (x.size() != y.size())
            return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!Equal(x[i], y[i]))
                return false;
        return true;
    }
    // The type is compared by address, so the same number in two enums differs.
    if (a.IsEnum())
        return a.AsEnum().type == b.AsEnum().type && a.AsEnum().value == b.AsEnum().value;
    if (a.IsObject())
        return a.AsObject() == b.AsObject();
    return a.AsStream() == b.AsStream();
}

} // namespace kaitai
