/*
 * Computes the expression operators on Values. ApplyUnary and ApplyBinary choose by operator and
 * operand kinds, and a pair no branch accepts ends in an Error naming both kinds. Integers are
 * widened with WideOf, computed in 128 bits and narrowed again by IntFromWide, so that mixed
 * signed and unsigned operands need no special cases. Once a float takes part, both sides become
 * doubles instead. Nothing here keeps state between calls.
 */
#include "structure/ExprMath.h"

#include <cmath>

namespace kaitai {
namespace {

constexpr __int128 kInt64Min = INT64_MIN;
constexpr __int128 kInt64Max = INT64_MAX;
constexpr __int128 kUint64Max = UINT64_MAX;

[[noreturn]] void Unsupported(ExprOp op, const Value& a, const Value& b) {
    throw Error(std::string("'") + OpText(op) + "' does not apply to " + std::string(KindName(a)) +
                " and " + std::string(KindName(b)));
}

// -1, 0, 1; only for kinds that have an order.
int Compare(ExprOp op, const Value& a, const Value& b) {
    // Integer pairs are settled before the double branch: in 128 bits -1 stays below
    // 18446744073709551615, and neighbours near 2^64 stay distinct, which doubles would merge.
    if (a.IsInt() && b.IsInt()) {
        const __int128 x = WideOf(a), y = WideOf(b);
        return x < y ? -1 : x > y;
    }
    if (a.IsNumber() && b.IsNumber()) {
        const double x = a.AsFloat(), y = b.AsFloat();
        return x < y ? -1 : x > y;
    }
    if (a.IsString() && b.IsString()) {
        // std::string compares byte by byte, so "Z" sorts before "a".
        const int c = a.AsString().compare(b.AsString());
        return c < 0 ? -1 : c > 0;
    }
    if (a.IsBytes() && b.IsBytes()) {
        const Bytes& x = a.AsBytes();
        const Bytes& y = b.AsBytes();
        return x < y ? -1 : x > y;
    }
    Unsupported(op, a, b);
}

// Whether == may ask of the pair at all; comparing an enum to an integer is a mistake
// in the format, not a false.
bool Comparable(const Value& a, const Value& b) {
    if (a.IsNumber() && b.IsNumber())
        return true;
    if ((a.IsBytes() || a.IsArray()) && (b.IsBytes() || b.IsArray()))
        return true;
    // Null may be compared with any kind, so that a format can test whether a field is there.
    if (a.IsNull() || b.IsNull())
        return true;
    return a.v.index() == b.v.index();
}

double FloorMod(double a, double b) {
    const double r = std::fmod(a, b);
    // fmod takes the sign of a, the result must take that of b: -5.0 % 3.0 gives -2, then -2 + 3 =
    // 1. Without the r != 0 test, 6.0 % -3.0 would give -3 instead of 0.
    return r != 0 && ((r < 0) != (b < 0)) ? r + b : r;
}

Value IntArithmetic(ExprOp op, const Value& a, const Value& b) {
    const __int128 x = WideOf(a), y = WideOf(b);
    const bool anyUnsigned = a.IsUnsigned() || b.IsUnsigned();
    switch (op) {
    case ExprOp::Add: return IntFromWide(x + y, anyUnsigned);
    case ExprOp::Sub: return IntFromWide(x - y, anyUnsigned);
    case ExprOp::Mul: {
        // An overflow needs both operands above 2^63, which only unsigned values reach, hence the
        // fixed true below.
        __int128 product;
        if (__builtin_mul_overflow(x, y, &product))  // both near 2^64: only the low bits stay
            return IntFromWide(__int128(a.AsBits() * b.AsBits()), true);
        return IntFromWide(product, anyUnsigned);
    }
    case ExprOp::Div:
    case ExprOp::Mod: {
        if (y == 0)
            throw Error("division by zero");
        // C++ division cuts toward zero, so an inexact result with differing signs is moved down
        // by one: -7 / 2 gives q = -3, r = -1, corrected to q = -4, r = 1. q * y + r == x holds
        // before and after.
        __int128 q = x / y, r = x % y;
        if (r != 0 && ((r < 0) != (y < 0))) {
            q -= 1;
            r += y;
        }
        return IntFromWide(op == ExprOp::Div ? q : r, anyUnsigned);
    }
    case ExprOp::BitAnd: return IntFromWide(__int128(a.AsBits() & b.AsBits()), anyUnsigned);
    case ExprOp::BitOr: return IntFromWide(__int128(a.AsBits() | b.AsBits()), anyUnsigned);
    case ExprOp::BitXor: return IntFromWide(__int128(a.AsBits() ^ b.AsBits()), anyUnsigned);
    case ExprOp::Shl: {
        if (y < 0)
            throw Error("a shift by a negative count");
        if (y >= 64)
            return IntFromWide(0, anyUnsigned);
        // |x| < 2^64 and n < 64: the product fits 128 bits, so it is exact.
        return IntFromWide(x * (__int128(1) << static_cast<int>(y)), anyUnsigned);
    }
    case ExprOp::Shr:
        if (y < 0)
            throw Error("a shift by a negative count");
        // The count is tested first because the cast to int and the shift need a small one. A
        // negative number shifted far enough settles at -1, the floor, not at 0.
        if (y >= 64)
            return IntFromWide(x < 0 ? -1 : 0, anyUnsigned);
        return IntFromWide(x >> static_cast<int>(y), anyUnsigned);  // a floor for negatives
    default:
        Unsupported(op, a, b);
    }
}

// Unlike the integer path, a zero divisor throws nothing here; the IEEE result (an infinity or a
// NaN) is passed on.
Value FloatArithmetic(ExprOp op, const Value& a, const Value& b) {
    const double x = a.AsFloat(), y = b.AsFloat();
    switch (op) {
    case ExprOp::Add: return x + y;
    case ExprOp::Sub: return x - y;
    case ExprOp::Mul: return x * y;
    case ExprOp::Div: return x / y;
    case ExprOp::Mod: return FloorMod(x, y);
    default: Unsupported(op, a, b);
    }
}

} // namespace

__int128 WideOf(const Value& integer) {
    return integer.IsUnsigned() ? __int128(integer.AsBits()) : __int128(integer.AsInt());
}

// The flag matters only when the value fits neither type. INT64_MIN - 1 with signed operands keeps
// its low 64 bits and becomes INT64_MAX; 5 - 18446744073709551615 wraps to an unsigned 6.
Value IntFromWide(__int128 value, bool unsignedOperand) {
    if (value >= kInt64Min && value <= kInt64Max)
        return static_cast<std::int64_t>(value);
    if (value >= 0 && value <= kUint64Max)
        return static_cast<std::uint64_t>(value);
    const auto bits = static_cast<std::uint64_t>(static_cast<unsigned __int128>(value));
    if (unsignedOperand)
        return bits;
    return static_cast<std::int64_t>(bits);
}

Value ApplyUnary(ExprOp op, const Value& a) {
    switch (op) {
    case ExprOp::Not:
        return !a.AsBool();
    case ExprOp::Neg:
        // Negating in 128 bits has no overflow: the negative of INT64_MIN is 2^63, which comes
        // back as a uint64.
        if (a.IsInt())
            return IntFromWide(-WideOf(a), a.IsUnsigned());
        if (a.IsFloat())
            return -a.AsFloat();
        break;
    case ExprOp::Plus:
        if (a.IsNumber())
            return a;
        break;
    case ExprOp::BitNot:
        if (a.IsInt())
            return IntFromWide(~WideOf(a), a.IsUnsigned());
        break;
    default:
        break;
    }
    throw Error(std::string("'") + OpText(op) + "' does not apply to " + std::string(KindName(a)));
}

Value ApplyBinary(ExprOp op, const Value& a, const Value& b) {
    switch (op) {
    case ExprOp::Eq:
    case ExprOp::Ne:
        if (!Comparable(a, b))
            Unsupported(op, a, b);
        // Comparable lets two enums through by kind alone; values of different enum types are
        // refused here.
        if (a.IsEnum() && b.IsEnum() && a.AsEnum().type != b.AsEnum().type)
            Unsupported(op, a, b);
        // For != the right side is false, which turns the answer of Equal around.
        return Equal(a, b) == (op == ExprOp::Eq);
    case ExprOp::Lt: return Compare(op, a, b) < 0;
    case ExprOp::Le: return Compare(op, a, b) <= 0;
    case ExprOp::Gt: return Compare(op, a, b) > 0;
    case ExprOp::Ge: return Compare(op, a, b) >= 0;
    case ExprOp::Add:
        if (a.IsString() && b.IsString())
            return a.AsString() + b.AsString();
        [[fallthrough]];
    case ExprOp::Sub:
    case ExprOp::Mul:
    case ExprOp::Div:
    case ExprOp::Mod:
        if (a.IsInt() && b.IsInt())
            return IntArithmetic(op, a, b);
        if (a.IsNumber() && b.IsNumber())
            return FloatArithmetic(op, a, b);
        Unsupported(op, a, b);
    case ExprOp::BitAnd:
    case ExprOp::BitOr:
    case ExprOp::BitXor:
        // Two bools combine logically; a bool with an integer falls through to the integer test.
        if (a.IsBool() && b.IsBool()) {
            const bool x = a.AsBool(), y = b.AsBool();
            return op == ExprOp::BitAnd ? x && y : op == ExprOp::BitOr ? x || y : x != y;
        }
        [[fallthrough]];
    case ExprOp::Shl:
    case ExprOp::Shr:
        if (a.IsInt() && b.IsInt())
            return IntArithmetic(op, a, b);
        Unsupported(op, a, b);
    default:
        Unsupported(op, a, b);
    }
}

const char* OpText(ExprOp op) {
    // Indexed by the number of the ExprOp, so the entries must keep the order of the enum; "-" and
    // "+" appear once as unary and once as binary.
    static constexpr const char* kText[] = {"-",  "+",  "~",  "not", "+",  "-",  "*",   "/",
                                            "%",  "<<", ">>", "&",   "|",  "^",  "==",  "!=",
                                            "<",  "<=", ">",  ">=",  "and", "or"};
    return kText[static_cast<int>(op)];
}

} // namespace kaitai
