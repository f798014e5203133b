#include "structure/Expr.h"

#include <gtest/gtest.h>

#include <map>

namespace kaitai {
namespace {

// A context of a few names, enough to reach every path of the evaluator.
class TableContext : public Context {
public:
    std::map<std::string, Value, std::less<>> names;

    Value Name(std::string_view name) override {
        const auto found = names.find(name);
        if (found == names.end())
            throw Error("no field '" + std::string(name) + "'");
        return found->second;
    }
    Value Member(Object*, std::string_view name) override { return Name(name); }
    Value EnumConstant(const std::vector<std::string>& enumPath,
                       std::string_view valueName) override {
        std::string text;
        for (const std::string& part : enumPath)
            text += part + "::";
        return Name(text + std::string(valueName));
    }
    std::uint64_t SizeOf(const TypeName& type) override { return type.path.size() * 100; }
    Value Cast(const Value& value, const TypeName&) override { return value; }
    Value StreamMember(Stream*, std::string_view name) override { return Name("_io." + std::string(name)); }
    std::string Decode(const Bytes& bytes, std::string_view encoding) override {
        if (encoding != "ASCII")
            throw Error("unknown encoding");
        return std::string(bytes.begin(), bytes.end());
    }
};

std::string Eval(std::string_view text, TableContext& context) {
    try {
        return Describe(Evaluate(Parse(text), context));
    } catch (const Error& error) {
        return std::string("error: ") + error.what();
    }
}

TEST(Expr, LiteralsAndOperatorsGiveTheirValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 + 2 * 3", "7"},
        {"0x1F + 0o17 + 0b101", "51"},
        {"1_000_000", "1000000"},
        {"7 / 2", "3"},
        {"-7 / 2", "-4"},
        {"-5 % 3", "1"},
        {"7 / 2.0", "3.5"},
        {"0xffffffffffffffff", "18446744073709551615"},
        {"true and not false", "true"},
        {"1 < 2 ? 'yes' : 'no'", "\"yes\""},
        {"\"a\\tb\"", "\"a\\011b\""},
        {"[1, 2, 3]", "[0x01, 0x02, 0x03]"},
        {"[1, 1000]", "[1, 1000]"},
    };
    TableContext context;
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Eval(text, context), expected) << text;
}

TEST(Expr, SyntaxErrorsSayWhereAndWhat) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 +", "column 4: expected a value, a name or '(', found the end"},
        {"(1", "column 3: expected ')', found the end"},
        {"1 2", "column 3: expected an operator or the end of the expression, found a number"},
        {"'abc", "column 1: expected the closing ' of the string"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            Parse(text);
            ADD_FAILURE() << text << " parsed";
        } catch (const SyntaxError& error) {
            EXPECT_EQ(std::string(error.what()), expected) << text;
        }
    }
}

} // namespace
} // namespace kaitai
