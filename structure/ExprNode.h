#pragma once
// The tree Parse builds and Evaluate walks.

#include "structure/Expr.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kaitai {

enum class ExprOp {
    Neg, Plus, BitNot, Not,                     // unary
    Add, Sub, Mul, Div, Mod,                    // arithmetic
    Shl, Shr, BitAnd, BitOr, BitXor,            // bitwise
    Eq, Ne, Lt, Le, Gt, Ge,                     // comparison
    And, Or,                                    // logical
};

struct ExprNode {
    enum class Kind {
        Literal,    // value
        Name,       // name
        EnumConst,  // path (scopes and enum), name (the value's)
        Unary,      // op, kids[0]
        Binary,     // op, kids[0], kids[1]
        Ternary,    // kids: condition, then, else
        Member,     // kids[0].name
        Call,       // kids[0].name(kids[1..])
        Index,      // kids[0][kids[1]]
        Cast,       // kids[0].as<type>
        SizeOf,     // sizeof<type>, bitsizeof<type> (name says which)
        ArrayLiteral,  // [kids...]
        Interpolate,   // f"...": the kids' texts joined
    };
    Kind kind = Kind::Literal;
    int depth = 1;           // of the tree under the node, the node included
    bool isFloat = false;    // known to give a float whatever the names hold
    std::size_t column = 1;  // where the node's text starts, for messages
    ExprOp op = ExprOp::Add;
    Value value;
    std::string name;
    std::vector<std::string> path;
    TypeName type;
    std::vector<std::shared_ptr<const ExprNode>> kids;
};

// Deeper trees are a SyntaxError.
inline constexpr int kMaxExprDepth = 256;

using NodePtr = std::shared_ptr<const ExprNode>;

// The operator as written, for messages.
const char* OpText(ExprOp op);

} // namespace kaitai
