/*
 * Tests of the expression engine through its text interface: a source string goes through Parse,
 * then Evaluate against a Context, and the value or the error message is compared as text.
 * TableContext answers the engine's questions about names, members, enums, sizes and streams from
 * fixed tables, so expected results can be worked out from its constants. Most tests are tables of
 * cases handed to Check, which runs each through Eval with a fresh context. Tests of syntax
 * errors, nesting limits, error kinds and the properties of an expression call Parse directly,
 * since they look at the exception or the Expression itself.
 */
#include "structure/Expr.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kaitai {
namespace {

// Two enum types and two objects, known to the engine only by their addresses.
const int kAnimalTag = 0, kColorTag = 0, kRootTag = 0, kChildTag = 0;
// The pointers are made from the addresses of distinct ints, so they compare unequal without a
// real enum or object behind them. Code here may compare or pass them on but must not dereference
// them.
const EnumType* const kAnimal = reinterpret_cast<const EnumType*>(&kAnimalTag);
const EnumType* const kColor = reinterpret_cast<const EnumType*>(&kColorTag);
Object* const kRoot = reinterpret_cast<Object*>(const_cast<int*>(&kRootTag));
Object* const kChild = reinterpret_cast<Object*>(const_cast<int*>(&kChildTag));
// Shares its address with kRoot, which does not matter here because the types differ and
// StreamMember ignores the pointer it is given.
Stream* const kStream = reinterpret_cast<Stream*>(const_cast<int*>(&kRootTag));

// The context of a small format: the names below, an object `child` with members,
// enums `animal` (also as `zoo::animal`) and `color`, a stream of 100 bytes at 40.
class TableContext : public Context {
public:
    // The transparent std::less<> lets find take a string_view without building a std::string. The
    // values sit at edges the cases rely on: `big` is the largest unsigned 64-bit integer,
    // `small_u8` is unsigned but small, `s` has 5 characters in 6 bytes, `b` holds a byte above
    // 0x7F, and `absent` is a Value with nothing in it. Changing an entry changes the expected
    // results of several tests.
    std::map<std::string, Value, std::less<>> names = {
        {"n", Value(5)},
        {"neg", Value(-7)},
        {"big", Value(std::uint64_t{0xFFFFFFFFFFFFFFFF})},
        {"small_u8", Value(std::uint64_t{3})},
        {"f", Value(2.5)},
        {"s", Value(std::string("h\xC3\xA9llo"))},
        {"b", Value(Bytes{0x10, 0xFF, 0x01})},
        {"empty", Value(Bytes{})},
        {"ints", Value(Array{Value(3), Value(-1), Value(7)})},
        {"strs", Value(Array{Value("pear"), Value("apple")})},
        {"floats", Value(Array{Value(1.5), Value(-0.5)})},
        {"absent", Value()},
        {"pet", Value(EnumValue{kAnimal, 2})},
        {"child", Value(ObjectRef{kChild})},
        {"_root", Value(ObjectRef{kRoot})},
        {"_io", Value(StreamRef{kStream})},
        {"flag", Value(true)},
    };
    int asked = 0;  // names looked up, to see short-circuits

    Value Name(std::string_view name) override {
        ++asked;
        const auto found = names.find(name);
        // Throwing for an unknown name is what makes short-circuits visible: `false and
        // no_such_field` can only give false if the right side was never looked up.
        if (found == names.end())
            throw Error("no field '" + std::string(name) + "'");
        return found->second;
    }
    Value Member(Object* object, std::string_view name) override {
        if (object == kChild && name == "len")
            return 12;
        if (object == kChild && name == "_parent")
            return ObjectRef{kRoot};
        if (object == kChild && name == "_sizeof")
            return 30;
        // The root's members are the top-level names, so `_root.child.len` finds `child` in the
        // table and then asks kChild for `len`, giving 12. An unknown member of the root therefore
        // reports "no field", while one of the child reports "no member".
        if (object == kRoot)
            return Name(name);
        throw Error("no member '" + std::string(name) + "'");
    }
    Value EnumConstant(const std::vector<std::string>& path, std::string_view value) override {
        // The path holds the parts before the value's name: `zoo::animal::dog` arrives as {"zoo",
        // "animal"} with the value "dog". It must not be empty, because back() is taken from it.
        // Other two-part paths leave the scope empty and fail the tests below, which then ask for
        // a single part.
        const std::string scope = path.size() == 2 && path[0] == "zoo" ? "zoo::" : "";
        const std::string name = path.back();
        if ((name == "animal" && (path.size() == 1 || scope == "zoo::")) && value == "cat")
            return EnumValue{kAnimal, 1};
        if ((name == "animal" && (path.size() == 1 || scope == "zoo::")) && value == "dog")
            return EnumValue{kAnimal, 2};
        // Has the same number as `animal::dog`, so `pet == color::red` can be told from a match
        // only by the enum type.
        if (name == "color" && path.size() == 1 && value == "red")
            return EnumValue{kColor, 2};
        throw Error("no enum value " + name + "::" + std::string(value));
    }
    std::uint64_t SizeOf(const TypeName& type) override {
        // Counted in bytes: `bitsizeof<header>` is expected to be 16 * 8 = 128.
        if (type.Text() == "header")
            return 16;
        throw Error("no type " + type.Text());
    }
    Value Cast(const Value& value, const TypeName& type) override {
        // Hands back the same object, so `child.as<header>.len` still reaches Member with kChild
        // and gives 12. Casts to built-in types such as `u4` cannot get their result here, since
        // any type but `header` throws.
        if (type.Text() == "header" && value.IsObject())
            return value;
        throw Error("cannot cast to " + type.Text());
    }
    Value StreamMember(Stream*, std::string_view name) override {
        if (name == "size")
            return 100;
        if (name == "pos")
            return 40;
        if (name == "eof")
            return false;
        throw Error("no stream member '" + std::string(name) + "'");
    }
    std::string Decode(const Bytes& bytes, std::string_view encoding) override {
        // One known encoding is enough to test both paths: `[0x41, 0x42].to_s('ASCII')` gives
        // "AB", and any other name gives the error text.
        if (encoding != "ASCII")
            throw Error("unknown encoding " + std::string(encoding));
        return std::string(bytes.begin(), bytes.end());
    }
    Value FieldSizeOf(Object* owner, std::string_view field) override {
        // A null owner stands for a bare name, so `n._sizeof` is 4 and `child.len._sizeof` is 2.
        // Any other owner gives 99, which no case expects, so passing the wrong owner shows up as
        // a failure. Remaining fields go to the base class.
        if (field == "n" || field == "len")
            return owner == kChild ? 2 : owner == nullptr ? 4 : 99;
        return Context::FieldSizeOf(owner, field);
    }
};

// The value as a literal, or "error: " and the message.
std::string Eval(std::string_view text) {
    // A new context for each text keeps one case from affecting the next.
    TableContext context;
    try {
        // Describe keeps kinds apart in the text: a float shows its point ("5.0" against "5") and
        // a string its quotes, so comparing strings also checks the type of the result.
        return Describe(Evaluate(Parse(text), context));
    } catch (const Error& error) {
        return std::string("error: ") + error.what();
    }
}

// An expression and the exact text Eval must return for it, including the "error: " prefix when it
// should fail.
struct Case {
    const char* text;
    const char* expected;
};

void Check(std::initializer_list<Case> cases) {
    // EXPECT_EQ does not stop the loop, so one run reports each failing case, labelled with its
    // expression.
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.text), c.expected) << c.text;
}

// Single quotes keep backslashes as they are, double quotes interpret escapes. An octal escape
// takes at most three digits, so `\1012` is "A" followed by "2". Control bytes are printed as
// three octal digits, hence `\t` comes back as `\011`. An array whose integers all fit a byte
// prints as hexadecimal bytes, while the 1000 in `[1, 1000, 5]` keeps that one an integer array.
// The last case has a brace and a quote inside strings within `{}`, which must not end the
// insertion.
TEST(Expr, Literals) {
    Check({
        {"123", "123"},
        {"0xCafe", "51966"},
        {"0XcAfE", "51966"},
        {"0o755", "493"},
        {"0b1101_0111", "215"},
        {"123_456_789", "123456789"},
        {"0x1234_5678_abcd", "20015998348237"},
        {"9223372036854775807", "9223372036854775807"},
        {"0xffffffffffffffff", "18446744073709551615"},
        {"123.0", "123.0"},
        {"123.456e-55", "1.23456e-53"},
        {"4.1607804e+72", "4.1607804e+72"},
        {"1e3", "1000.0"},
        {"true", "true"},
        {"false", "false"},
        {"'a\\nb\"c'", "\"a\\\\nb\\\"c\""},
        {"\"\\a\\b\\t\\n\\v\\f\\r\\e\"", "\"\\007\\010\\011\\012\\013\\014\\015\\033\""},
        {"\"\\\"\\'\\\\\"", "\"\\\"'\\\\\""},
        {"\"a\\0b\"", "\"a\\000b\""},
        {"\"1\\02\"", "\"1\\002\""},
        {"\"\\101\\1012\"", "\"AA2\""},
        {"\"\\u00e9\\u12bf\"", "\"\xC3\xA9\xE1\x8A\xBF\""},
        {"[0x20, 65, 66, 67]", "[0x20, 0x41, 0x42, 0x43]"},
        {"[1, 1000, 5]", "[1, 1000, 5]"},
        {"[123.456, -1]", "[123.456, -1]"},
        {"[\"foo\", \"bar\"]", "[\"foo\", \"bar\"]"},
        {"[]", "[]"},
        {"f\"\"", "\"\""},
        {"f\"abc={123} s={s} f={f} {flag}\\t\"", "\"abc=123 s=h\xC3\xA9llo f=2.5 true\\011\""},
        {"f\"{ '}' + \"{\" }\"", "\"}{\""},
    });
}

// Division rounds down and the remainder takes the divisor's sign, unlike C++: -7 / 2 is -4, and 5
// % -3 is 5 - (-3 * -2) = -1. Results may move between signed and unsigned, as in `small_u8 - 5`
// giving -2, and beyond 64 bits they wrap: `big * big` is (2^64 - 1)^2, which leaves 1 modulo
// 2^64.
TEST(Expr, IntegerArithmeticFollowsTheLanguage) {
    Check({
        {"1 + 2 * 3 - 4", "3"},
        {"7 / 2", "3"},
        {"-7 / 2", "-4"},
        {"7 / -2", "-4"},
        {"-9837 / 13", "-757"},
        {"9837 % 13", "9"},
        {"-9837 % 13", "4"},
        {"-5 % 3", "1"},
        {"5 % -3", "-1"},
        {"neg % 4", "1"},
        {"7 / 0", "error: division by zero"},
        {"7 % 0", "error: division by zero"},
        // Exact while the value fits 64 bits of either signedness.
        {"9223372036854775807 + 1", "9223372036854775808"},
        {"-9223372036854775807 - 1", "-9223372036854775808"},
        {"-9223372036854775807 - 1 - 1", "9223372036854775807"},
        {"(-9223372036854775807 - 1) / -1", "9223372036854775808"},
        {"big", "18446744073709551615"},
        {"big - 1", "18446744073709551614"},
        {"big + 1", "0"},
        {"big * 2", "18446744073709551614"},
        {"big * big", "1"},
        {"big / 2", "9223372036854775807"},
        {"big % 10", "5"},
        {"small_u8 - 5", "-2"},
        {"-big", "1"},
        {"-0x8000000000000000", "-9223372036854775808"},
        {"4294967296 * 4294967296", "0"},
        {"3037000500 * 3037000500", "9223372037000250000"},
    });
}

// One float operand makes the whole operation a float one. The remainder still follows the
// divisor's sign: -5.5 % 2 is -5.5 + 3 * 2 = 0.5. Dividing by zero gives inf here, whereas two
// integers give an error. `big + 0.0` rounds to 2^64, the nearest double.
TEST(Expr, FloatsAndPromotion) {
    Check({
        {"7 / 2.0", "3.5"},
        {"1 + 0.5", "1.5"},
        {"f * 2", "5.0"},
        {"-f", "-2.5"},
        {"5.5 % 2", "1.5"},
        {"-5.5 % 2", "0.5"},
        {"1.0 / 0", "inf"},
        {"big + 0.0", "1.8446744073709552e+19"},
        {"2 == 2.0", "true"},
        {"1 < 1.5", "true"},
    });
}

// Integers compare by value, not by bits: -1 and `big` share a 64-bit pattern yet differ.
// Sequences compare element by element and a prefix is the smaller one. Bytes count as unsigned,
// so 0xFF in `b` exceeds 0x7f. Enums are equal only within one type, and booleans have equality
// but no order.
TEST(Expr, ComparisonsOfEveryKind) {
    Check({
        {"1 < 2", "true"},
        {"2 <= 2", "true"},
        {"3 > 4", "false"},
        {"4 >= 5", "false"},
        {"big > -1", "true"},
        {"big == 18446744073709551615", "true"},
        {"small_u8 == 3", "true"},
        {"-1 == big", "false"},
        {"'abc' < 'abd'", "true"},
        {"'abc' < 'ab'", "false"},
        {"'b' > 'B'", "true"},
        {"s == \"h\\u00e9llo\"", "true"},
        {"[1, 2] < [1, 3]", "true"},
        {"[1, 2] < [1, 2, 0]", "true"},
        {"b > [0x10, 0x7f]", "true"},
        {"b == [0x10, 0xff, 0x01]", "true"},
        {"[1, 2] != [1, 2]", "false"},
        {"true == true", "true"},
        {"true != false", "true"},
        {"pet == animal::dog", "true"},
        {"pet != animal::cat", "true"},
        {"pet == zoo::animal::dog", "true"},
        {"pet == color::red", "error: '==' does not apply to an enum and an enum"},
        {"pet == 2", "error: '==' does not apply to an enum and an integer"},
        {"'a' < 1", "error: '<' does not apply to a string and an integer"},
        {"true < false", "error: '<' does not apply to a boolean and a boolean"},
    });
}

// Counts of 64 or more are defined, although the C++ operators leave them undefined: `1 << 64` is
// 0 and `-1 >> 70` stays -1. A right shift fills with the sign for negative values and with zeros
// for `big`, where 64 - 60 bits remain and give 15. `~` likewise depends on signedness: ~0 is -1
// but ~big is 0.
TEST(Expr, BitwiseAndShifts) {
    Check({
        {"0xf0 | 0x0f", "255"},
        {"0xff & 0x3c", "60"},
        {"0xff ^ 0x0f", "240"},
        {"1 << 4", "16"},
        {"1 << 63", "9223372036854775808"},
        {"1 << 64", "0"},
        {"big << 1", "18446744073709551614"},
        {"-1 << 1", "-2"},
        {"256 >> 4", "16"},
        {"-16 >> 2", "-4"},
        {"-1 >> 70", "-1"},
        {"big >> 60", "15"},
        {"1 << -1", "error: a shift by a negative count"},
        {"~0", "-1"},
        {"~5", "-6"},
        {"~big", "0"},
        {"-1 & big", "18446744073709551615"},
        {"1.5 & 1", "error: '&' does not apply to a float and an integer"},
    });
}

// A float in the branch not taken still decides the type: with f = 2.5, `f > 2 ? 1 : 2.5` is 1.0,
// so halving it gives 0.5, while two integer branches give 1 / 2 = 0. Yet that branch is not
// evaluated, as `true ? 1 : no_such_field` raises no error.
TEST(Expr, LogicTernaryAndShortCircuits) {
    Check({
        {"true and false", "false"},
        {"true or false", "true"},
        {"not true", "false"},
        {"not not true", "true"},
        {"false and no_such_field", "false"},
        {"true or no_such_field", "true"},
        {"true and no_such_field", "error: no field 'no_such_field'"},
        {"1 and true", "error: expected a boolean, got an integer"},
        {"n > 3 ? 'big' : 'small'", "\"big\""},
        {"false ? 1 : true ? 2 : 3", "2"},
        {"true ? 1 : no_such_field", "1"},
        {"f > 2 ? 1 : 2.5", "1.0"},
        {"(f > 2 ? 1 : 2.5) / 2", "0.5"},
        {"(f > 2 ? 1 : -0.5 * n) / 2", "0.5"},
        {"(f > 2 ? 1 : 2) / 2", "0"},
        {"(n > 3 ? n : 0) + 1", "6"},
        {"1 ? 2 : 3", "error: expected a boolean, got an integer"},
    });
}

// Loosest to tightest: ?:, or, and, not, comparisons, |, ^, &, << >>, + -, * / %,
// unary - + ~, then the postfix forms.
TEST(Expr, Precedence) {
    // Many cases give another result if grouped otherwise. `1 | 2 == 3` is (1 | 2) == 3, so true,
    // where C would compare first and give 1. `1 | 6 ^ 3` is 1 | 5 = 5, not 7 ^ 3 = 4. In
    // `-n.to_s.length` the methods bind first: the length of "5" is 1, then negated.
    Check({
        {"true or false and false", "true"},
        {"(true or false) and false", "false"},
        {"not false and false", "false"},
        {"not 1 == 2", "true"},
        {"1 | 2 == 3", "true"},
        {"1 | 6 ^ 3", "5"},
        {"6 ^ 3 & 1", "7"},
        {"3 & 1 << 1", "2"},
        {"1 << 2 + 1", "8"},
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"10 - 4 - 3", "3"},
        {"2 * 3 % 4", "2"},
        {"100 / 10 / 5", "2"},
        {"-2 * 3", "-6"},
        {"-n.to_s.length", "-1"},
        {"~1 + 1", "-1"},
        {"- -3", "3"},
        {"1 < 2 == true", "true"},
        {"n > 1 and n < 10 ? 'in' : 'out'", "\"in\""},
        {"ints[1 + 1]", "7"},
    });
}

// Integer casts keep the low bits and reread them in the target's signedness: 0x1234 as `u1` is
// 0x34 = 52, 255 as `s1` is -1. `sizeof<b12>` rounds 12 bits up to 2 bytes. `_sizeof` concerns the
// field rather than its value, so `n._sizeof` is 4 though n is 5, and a method's result or an
// array element has none. An array becomes `bytes` only if its elements fit a byte, which 300 does
// not.
TEST(Expr, NamesMembersEnumsCastsAndSizes) {
    Check({
        {"n", "5"},
        {"child.len * 2", "24"},
        {"child._parent.n", "5"},
        {"_root.child.len", "12"},
        {"child.nothing", "error: no member 'nothing'"},
        {"nothing", "error: no field 'nothing'"},
        {"absent.length", "error: 'length' of nothing (a field that is absent)"},
        {"animal::cat.to_i", "1"},
        {"pet.to_i + 1", "3"},
        {"zoo::animal::dog == pet", "true"},
        {"animal::horse", "error: no enum value animal::horse"},
        {"child.as<header>.len", "12"},
        {"child.as<other>", "error: cannot cast to other"},
        {"n.as<u4>", "5"},
        {"(-1).as<u1>", "255"},
        {"255.as<s1>", "-1"},
        {"0x1234.as<u1>", "52"},
        {"0x8000.as<s2le>", "-32768"},
        {"(-1).as<u8>", "18446744073709551615"},
        {"big.as<s8>", "-1"},
        {"0xff.as<b4>", "15"},
        {"f.as<u4>", "error: cannot cast a float to u4"},
        {"n.as<f8> / 2", "2.5"},
        {"[1, 2].as<u2[]>", "[1, 2]"},
        {"[27643, 7].as<u2[]>", "[27643, 7]"},
        {"[n, 2].as<bytes>", "[0x05, 0x02]"},
        {"[n, 300].as<bytes>", "error: cannot cast an array to bytes"},
        {"s.as<str>", "\"h\xC3\xA9llo\""},
        {"n.as<str>", "error: cannot cast an integer to str"},
        {"sizeof<u4>", "4"},
        {"sizeof<s8be>", "8"},
        {"sizeof<f4le>", "4"},
        {"sizeof<b12>", "2"},
        {"bitsizeof<b12>", "12"},
        {"bitsizeof<u2>", "16"},
        {"sizeof<header>", "16"},
        {"bitsizeof<header>", "128"},
        {"sizeof<nothing>", "error: no type nothing"},
        {"child._sizeof", "30"},
        {"_root.child._sizeof", "30"},
        {"n._sizeof", "4"},
        {"child.len._sizeof", "2"},
        {"s._sizeof", "error: '_sizeof' of the field 's', which holds no object"},
        {"s.length._sizeof", "error: '_sizeof' of a method's value"},
        {"ints[0]._sizeof", "error: '_sizeof' of an integer that is no field"},
        {"_io.size - _io.pos", "60"},
        {"_io.eof", "false"},
        {"_io.name", "error: no stream member 'name'"},
        {"ints[0]", "3"},
        {"ints[2]", "7"},
        {"ints[3]", "error: index 3 outside the 3 elements"},
        {"b[1]", "255"},
        {"b[-1]", "error: index -1 outside the 3 bytes"},
        {"ints['a']", "error: an index must be an integer, not a string"},
        {"n[0]", "error: expected an array, got an integer"},
    });
}

// String methods count characters, not bytes: `s.length` is 5, and `reverse` keeps the two bytes
// of the accented letter in order. The end of `substring` is exclusive and may equal the length. A
// float's `to_i` cuts toward zero (-2.72 gives -2), unlike integer division. A string's `to_i`
// must use up the whole text, so `9173abc` is valid in base 16 only, and a leading zero does not
// mean octal.
TEST(Expr, Methods) {
    Check({
        {"n.to_s", "\"5\""},
        {"(neg * 3).to_s", "\"-21\""},
        {"big.to_s", "\"18446744073709551615\""},
        {"255.to_s(16)", "\"ff\""},
        {"(-10).to_s(2)", "\"-1010\""},
        {"n.to_s(1)", "error: a radix of 1 (2 to 36 are known)"},
        {"2.72.to_i", "2"},
        {"(-2.72).to_i", "-2"},
        {"(1.0 / 0).to_i", "error: the float inf has no integer value"},
        {"true.to_i + false.to_i", "1"},
        {"s.length", "5"},
        {"s.reverse", "\"oll\xC3\xA9h\""},
        {"s.substring(1, 3)", "\"\xC3\xA9l\""},
        {"s.substring(3, 3)", "\"\""},
        {"s.substring(0, 5)", "\"h\xC3\xA9llo\""},
        {"s.substring(2, 6)", "error: substring(2, 6) of a string of 5 characters"},
        {"s.substring(1)", "error: 'substring' takes 2 arguments, not 1"},
        {"'9173'.to_i", "9173"},
        {"'-072'.to_i(10)", "-72"},
        {"'+15'.to_i", "15"},
        {"'1010110'.to_i(2)", "86"},
        {"'721'.to_i(8)", "465"},
        {"'47cf'.to_i(16)", "18383"},
        {"'9173abc'.to_i(16)", "152517308"},
        {"'ffffffffffffffff'.to_i(16)", "18446744073709551615"},
        {"'9173abc'.to_i", "error: \"9173abc\" is not an integer of base 10"},
        {"''.to_i", "error: \"\" is not an integer of base 10"},
        {"'-'.to_i", "error: \"-\" is not an integer of base 10"},
        {"'2000000000000000000000'.to_i", "error: \"2000000000000000000000\" is not an integer of base 10"},
        {"b.length", "3"},
        {"b.size", "3"},
        {"b.first", "16"},
        {"b.last", "1"},
        {"b.min", "1"},
        {"b.max", "255"},
        {"empty.first", "error: 'first' of an empty byte array"},
        {"[0x41, 0x42].to_s('ASCII')", "\"AB\""},
        {"b.to_s('EBCDIC')", "error: unknown encoding EBCDIC"},
        {"ints.size", "3"},
        {"ints.first", "3"},
        {"ints.last", "7"},
        {"ints.min", "-1"},
        {"ints.max", "7"},
        {"strs.min", "\"apple\""},
        {"strs.max", "\"pear\""},
        {"floats.min", "-0.5"},
        {"pet.to_s", "error: no method 'to_s' on an enum"},
        {"n.length", "error: no method 'length' on an integer"},
    });
}

TEST(Expr, SyntaxErrorsSayWhereAndWhat) {
    // Columns count from 1, and the end of the text is one past the last character, so `1 +` fails
    // at column 4. An unclosed string or a too large literal is reported where it starts, a bad
    // digit where it stands. Inside an f-string the column still counts from the start of the
    // whole text: the `}` after `1 +` is at column 8.
    const std::pair<const char*, const char*> cases[] = {
        {"", "column 1: expected a value, a name or '(', found the end"},
        {"1 +", "column 4: expected a value, a name or '(', found the end"},
        {"(1", "column 3: expected ')', found the end"},
        {"1 2", "column 3: expected an operator or the end of the expression, found a number"},
        {"a b", "column 3: expected an operator or the end of the expression, found 'b'"},
        {"'abc", "column 1: expected the closing ' of the string"},
        {"x + \"abc", "column 5: expected the closing \" of the string"},
        {"\"\\q\"", "column 2: unknown escape \\q"},
        {"\"\\u12\"", "column 2: expected four hexadecimal digits after \\u"},
        {"0x", "column 3: expected a digit of base 16"},
        {"0b102", "column 5: expected a digit of base 2, not '2'"},
        {"12abc", "column 3: expected a digit of base 10, not 'a'"},
        {"1e+", "column 4: expected the digits of an exponent"},
        {"0x1_0000_0000_0000_0000", "column 1: integer literal beyond 64 bits"},
        {"1 # 2", "column 3: unexpected '#'"},
        {"a.", "column 3: expected a name after '.', found the end"},
        {"a::", "column 4: expected a name after '::', found the end"},
        {"a[1", "column 4: expected ']' after the index, found the end"},
        {"a.f(1, ", "column 8: expected a value, a name or '(', found the end"},
        {"a.as<u4", "column 8: expected '>' after the type, found the end"},
        {"a.as<>", "column 6: expected a type name, found '>'"},
        {"sizeof<1>", "column 8: expected a type name, found a number"},
        {"true ? 1", "column 9: expected ':' of the ternary, found the end"},
        {"1 and", "column 6: expected a value, a name or '(', found the end"},
        {"f\"a{1 +}\"", "column 8: expected a value, a name or '(', found the end"},
        {"f\"a{1", "column 1: expected the closing \" of the string"},
        {"\x01", "column 1: unexpected byte 1"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            Parse(text);
            // Reached only if Parse accepts the text. Without it, a missing exception would let
            // the case pass unnoticed.
            ADD_FAILURE() << text << " parsed";
        } catch (const SyntaxError& error) {
            // The std::string is needed because EXPECT_EQ on two `const char*` would compare the
            // pointers, not the characters.
            EXPECT_EQ(std::string(error.what()), expected) << text;
        }
    }
}

// Text nested past the limits is refused with a message, whatever its length, rather
// than overflowing the stack while it is parsed, evaluated or freed.
TEST(Expr, DeepNestingIsRefused) {
    const auto repeat = [](const std::string& part, int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += part;
        return text;
    };
    // Exactly at the limit, so it must still parse and evaluate. This pins the boundary, where the
    // cases below lie far beyond it.
    const std::string within = repeat("(", kMaxExprNesting) + "1" + repeat(")", kMaxExprNesting);
    EXPECT_EQ(Eval(within), "1");
    // Two separate limits are covered. Brackets, prefix operators and f-strings nest inside one
    // another and meet the limit of 64. Chains such as `1 + 1 + 1` or `a.b.b` open no nesting, but
    // each step takes the whole left side as its operand, so they deepen by one per operation and
    // meet the limit of 256.
    const std::pair<std::string, std::string> cases[] = {
        {repeat("(", 20000) + "1", "nested deeper than 64 levels"},
        {repeat("[", 20000), "nested deeper than 64 levels"},
        {repeat("-", 20000) + "1", "nested deeper than 64 levels"},
        {repeat("not ", 20000) + "true", "nested deeper than 64 levels"},
        {"1" + repeat(" + 1", 20000), "an expression deeper than 256 operations"},
        {"a" + repeat(".b", 20000), "an expression deeper than 256 operations"},
        {"a" + repeat("[0]", 20000), "an expression deeper than 256 operations"},
        {repeat("f\"{", 100) + "1" + repeat("}\"", 100), "nested deeper than 64 levels"},
    };
    for (const auto& [text, reason] : cases) {
        try {
            Parse(text);
            // Texts here run to tens of thousands of characters, so only their start goes into the
            // message.
            ADD_FAILURE() << text.substr(0, 20) << " parsed";
        } catch (const SyntaxError& error) {
            // Reason() is the message without the column that what() puts in front, so these cases
            // do not fix where the limit is noticed.
            EXPECT_EQ(error.Reason(), reason) << text.substr(0, 20);
        }
    }
}

TEST(Expr, ErrorsOfConversionsCarryTheirKind) {
    TableContext context;
    // Two routes to the same kind: a string with no digits, and 0.0 / 0, which is NaN and has no
    // integer value.
    for (const char* text : {"'x'.to_i", "(0.0 / 0).to_i"}) {
        try {
            Evaluate(Parse(text), context);
            ADD_FAILURE() << text;
        } catch (const Error& error) {
            // The kind is checked apart from the message, so rewording the message leaves this
            // test unaffected.
            EXPECT_EQ(error.Kind(), "ConversionError") << text;
        }
    }
}

TEST(Expr, AnExpressionKnowsItsTextAndWhetherItIsOneName) {
    EXPECT_EQ(Parse("len").SimpleName(), "len");
    EXPECT_EQ(Parse("_").SimpleName(), "_");
    // An empty result means the expression is more than a lone name, even when it begins with one.
    EXPECT_EQ(Parse("len + 1").SimpleName(), "");
    // The text is kept exactly as given, with its outer blanks.
    EXPECT_EQ(Parse(" a.b ").Text(), " a.b ");
    TableContext context;
    // A default-constructed Expression has nothing parsed in it, and evaluating it must throw an
    // Error rather than yield a value.
    EXPECT_THROW(Evaluate(Expression(), context), Error);
}

} // namespace
} // namespace kaitai
