// The expression language on any text: a parse either gives a tree or a syntax error
// whose column lies within the text, evaluation either gives a value or an error, and
// a value that is a literal's reads back as itself.
#include "structure/Expr.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

using namespace kaitai;

const int kTag = 0;
Object* const kObject = reinterpret_cast<Object*>(const_cast<int*>(&kTag));
Stream* const kStream = reinterpret_cast<Stream*>(const_cast<int*>(&kTag));
const EnumType* const kEnum = reinterpret_cast<const EnumType*>(&kTag);

// Every kind of value under a short name; every member of the object is the object.
class FuzzContext : public Context {
public:
    Value Name(std::string_view name) override {
        if (name == "i")
            return Value(-3);
        if (name == "u")
            return Value(std::uint64_t{0xFFFFFFFFFFFFFFF0});
        if (name == "s")
            return Value(std::string("ab\xC3\xA9"));
        if (name == "b")
            return Value(Bytes{0, 0x80, 0xFF});
        if (name == "a")
            return Value(Array{Value(1), Value(2.5), Value("x")});
        if (name == "e")
            return Value(EnumValue{kEnum, 1});
        if (name == "_io")
            return Value(StreamRef{kStream});
        if (name == "n")
            return Value();
        if (name == "o")
            return Value(ObjectRef{kObject});
        throw Error("no field");
    }
    Value Member(Object*, std::string_view name) override { return Name(name); }
    Value EnumConstant(const std::vector<std::string>& path, std::string_view) override {
        return Value(EnumValue{kEnum, static_cast<std::int64_t>(path.size())});
    }
    std::uint64_t SizeOf(const TypeName& type) override { return type.path.size(); }
    Value Cast(const Value& value, const TypeName&) override { return value; }
    Value StreamMember(Stream*, std::string_view name) override {
        if (name == "eof")
            return Value(true);
        return Value(7);
    }
    std::string Decode(const Bytes& bytes, std::string_view encoding) override {
        if (encoding != "ASCII")
            throw Error("unknown encoding");
        return std::string(bytes.begin(), bytes.end());
    }
};

bool IsLiteralKind(const Value& value) {
    return value.IsBool() || value.IsInt() || value.IsString() || value.IsBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Expression expression;
    try {
        expression = Parse(text);
    } catch (const SyntaxError& error) {
        Check(error.Column() >= 1 && error.Column() <= size + 1);
        return 0;
    }
    Check(expression.Text() == text);
    FuzzContext context;
    Value value;
    try {
        value = Evaluate(expression, context);
    } catch (const Error&) {
        return 0;
    }
    const std::string described = Describe(value);
    if (IsLiteralKind(value)) {
        const Value again = Evaluate(Parse(described), context);
        Check(Equal(again, value));
    }
    return 0;
}
