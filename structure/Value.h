#pragma once
// A value of the format language: what a field holds and what an expression gives.
// Integers keep their signedness, as the field types say (u8 reaches 2^64 - 1, s8 goes
// below zero); bytes and arrays are shared, so that a value is cheap to copy.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kaitai {

// The interpreter's own kinds, opaque here: an object of a user type, a stream, an enum
// of a format (its identity: two enum values compare only within one enum).
class Object;
class Stream;
struct EnumType;

// Why a parse or an evaluation failed. The kind names the failure as the test suite of
// the format language does ("ConversionError", "EndOfStreamError",
// "ValidationNotEqualError", ...), empty where no such name fits; what() is the message
// a user reads.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::string kind = {})
        : std::runtime_error(message), kind_(std::move(kind)) {}
    const std::string& Kind() const { return kind_; }

private:
    std::string kind_;
};

struct Value;
using Bytes = std::vector<std::uint8_t>;
using Array = std::vector<Value>;

struct EnumValue {
    const EnumType* type = nullptr;
    std::int64_t value = 0;  // an enum over u8 keeps its 64 bits here, as they are
};
struct ObjectRef {
    Object* object = nullptr;
};
struct StreamRef {
    Stream* stream = nullptr;
};
// Nothing: a field whose `if` was false, a switch without a match.
struct Null {};

struct Value {
    std::variant<Null, bool, std::int64_t, std::uint64_t, double, std::string,
                 std::shared_ptr<const Bytes>, std::shared_ptr<const Array>, EnumValue,
                 ObjectRef, StreamRef>
        v;

    Value() = default;
    Value(bool b) : v(b) {}
    Value(std::int64_t i) : v(i) {}
    Value(std::uint64_t u) : v(u) {}
    Value(int i) : v(std::int64_t{i}) {}
    Value(double d) : v(d) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(Bytes b) : v(std::make_shared<const Bytes>(std::move(b))) {}
    Value(Array a) : v(std::make_shared<const Array>(std::move(a))) {}
    Value(EnumValue e) : v(e) {}
    Value(ObjectRef o) : v(o) {}
    Value(StreamRef s) : v(s) {}

    bool IsNull() const { return std::holds_alternative<Null>(v); }
    bool IsBool() const { return std::holds_alternative<bool>(v); }
    // Either signedness.
    bool IsInt() const {
        return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<std::uint64_t>(v);
    }
    bool IsUnsigned() const { return std::holds_alternative<std::uint64_t>(v); }
    bool IsFloat() const { return std::holds_alternative<double>(v); }
    bool IsNumber() const { return IsInt() || IsFloat(); }
    bool IsString() const { return std::holds_alternative<std::string>(v); }
    bool IsBytes() const { return std::holds_alternative<std::shared_ptr<const Bytes>>(v); }
    bool IsArray() const { return std::holds_alternative<std::shared_ptr<const Array>>(v); }
    bool IsEnum() const { return std::holds_alternative<EnumValue>(v); }
    bool IsObject() const { return std::holds_alternative<ObjectRef>(v); }
    bool IsStream() const { return std::holds_alternative<StreamRef>(v); }

    // The accessors throw Error when the value is of another kind.
    bool AsBool() const;
    // An integer of either signedness that fits an int64; a u8 above 2^63 - 1 throws.
    std::int64_t AsInt() const;
    // An integer of either signedness as 64 bits (an s8's two's complement).
    std::uint64_t AsBits() const;
    // An integer or a float as a double.
    double AsFloat() const;
    const std::string& AsString() const;
    const Bytes& AsBytes() const;
    const Array& AsArray() const;
    EnumValue AsEnum() const;
    Object* AsObject() const;
    Stream* AsStream() const;
};

// The name of a value's kind in a message: "integer", "string", "bytes", ...
std::string_view KindName(const Value& value);

// A value as the literal that would give it, for messages and tests: 5, -3, 2.5, true,
// "text" (escaped), [0x01, 0xff] for bytes, [1, 2] for arrays, an enum by its integer
// (its name is the format's); objects and streams by kind only.
std::string Describe(const Value& value);

// Equality as the == operator has it: integers by value across signedness, an integer
// equals a float of its value, strings and bytes by content, arrays element-wise (bytes
// and an array of integers too), enums
// of one type by value, objects and streams by identity; values of different kinds are
// unequal.
bool Equal(const Value& a, const Value& b);

} // namespace kaitai
