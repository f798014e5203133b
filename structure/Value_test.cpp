/*
 * Pins down how values compare, convert and print, mostly through tables of cases. The comparison
 * table runs in both directions and prints a failing pair with Describe. The accessor test checks
 * exact messages as well as the throwing, since a user reads them.
 */
#include "structure/Value.h"

#include <gtest/gtest.h>

namespace kaitai {
namespace {

// EnumType is only declared here, so the addresses of two separate objects stand for two enums.
// Equal compares those pointers without following them; both tags may hold 0, because only their
// addresses count.
const int kOneTag = 0, kOtherTag = 0;
const EnumType* const kOne = reinterpret_cast<const EnumType*>(&kOneTag);
const EnumType* const kOther = reinterpret_cast<const EnumType*>(&kOtherTag);

// Equal is what switch-on cases and == compare with.
TEST(Value, EqualComparesByValueAcrossRepresentations) {
    struct Case {
        Value a, b;
        bool equal;
    };
    const Case cases[] = {
        {Value(5), Value(std::uint64_t{5}), true},
        {Value(-1), Value(std::uint64_t{0xFFFFFFFFFFFFFFFF}), false},
        {Value(std::uint64_t{0xFFFFFFFFFFFFFFFF}), Value(std::uint64_t{0xFFFFFFFFFFFFFFFF}), true},
        {Value(2), Value(2.0), true},
        {Value(2), Value(2.5), false},
        {Value("ab"), Value("ab"), true},
        {Value("ab"), Value(Bytes{'a', 'b'}), false},
        {Value(Bytes{1, 2}), Value(Bytes{1, 2}), true},
        {Value(Bytes{1, 2}), Value(Array{Value(1), Value(2)}), true},
        {Value(Array{Value(1), Value("x")}), Value(Array{Value(1), Value("x")}), true},
        {Value(Array{Value(1)}), Value(Array{Value(1), Value(1)}), false},
        {Value(EnumValue{kOne, 3}), Value(EnumValue{kOne, 3}), true},
        {Value(EnumValue{kOne, 3}), Value(EnumValue{kOther, 3}), false},
        {Value(EnumValue{kOne, 3}), Value(3), false},
        {Value(true), Value(1), false},
        {Value(), Value(), true},
        {Value(), Value(0), false},
    };
    // Swapping the sides exercises the branches that ask which side holds the bytes and which the
    // array, and shows that the order of operands does not matter.
    for (const Case& c : cases) {
        EXPECT_EQ(Equal(c.a, c.b), c.equal) << Describe(c.a) << " == " << Describe(c.b);
        EXPECT_EQ(Equal(c.b, c.a), c.equal) << Describe(c.b) << " == " << Describe(c.a);
    }
}

TEST(Value, AccessorsRefuseOtherKindsAndIntegersBeyondTheirRange) {
    EXPECT_EQ(Value(std::uint64_t{7}).AsInt(), 7);
    EXPECT_EQ(Value(-1).AsBits(), 0xFFFFFFFFFFFFFFFF);
    EXPECT_EQ(Value(3).AsFloat(), 3.0);
    // Caught by hand because EXPECT_THROW would not check the message; ADD_FAILURE reports a call
    // that returns. The value is 2^63, the first integer that no longer fits.
    try {
        Value(std::uint64_t{0x8000000000000000}).AsInt();
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "the integer 9223372036854775808 is beyond 2^63 - 1 here");
    }
    try {
        Value("x").AsBytes();
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "expected bytes, got a string");
    }
    // Nothing is not taken for false, and a float is refused rather than truncated to 1.
    EXPECT_THROW(Value().AsBool(), Error);
    EXPECT_THROW(Value(1.5).AsInt(), Error);
}

TEST(Value, DescribeWritesLiterals) {
    // In the escaped string the newline becomes \012 and 0x7F becomes \177, while the two bytes
    // from 0x80 up pass through unchanged. The null object is fine, as only its kind is printed.
    const std::pair<Value, const char*> cases[] = {
        {Value(), "null"},
        {Value(-12), "-12"},
        {Value(std::uint64_t{18446744073709551615u}), "18446744073709551615"},
        {Value(0.1), "0.1"},
        {Value(-3.0), "-3.0"},
        {Value(1e300), "1e+300"}, {Value(1.0 / 3), "0.3333333333333333"},
        {Value("a\"\\\n\x7F\xC3\xA9"), "\"a\\\"\\\\\\012\\177\xC3\xA9\""},
        {Value(Bytes{0, 0xAB}), "[0x00, 0xab]"},
        {Value(Array{Value(true), Value("x")}), "[true, \"x\"]"},
        {Value(EnumValue{kOne, 7}), "7"},
        {Value(ObjectRef{}), "an object"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Describe(value), text);
}

} // namespace
} // namespace kaitai
