#pragma once
// The operators on values, as the evaluator applies them. Integers are computed exactly
// and given back as an int64 when they fit, else as a uint64 when they fit that; a
// result beyond both wraps to 64 bits (unsigned when an operand was). `/` is floor
// division and `%` its modulo (-5 % 3 is 1), as the format language defines them.

#include "structure/ExprNode.h"
#include "structure/Value.h"

namespace kaitai {

Value ApplyUnary(ExprOp op, const Value& a);
// Every binary operator but `and` and `or`, which the evaluator short-circuits.
Value ApplyBinary(ExprOp op, const Value& a, const Value& b);

// An integer from its exact value, as above.
Value IntFromWide(__int128 value, bool unsignedOperand);
__int128 WideOf(const Value& integer);

} // namespace kaitai
