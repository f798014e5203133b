#pragma once
// The expression language of the formats: Parse turns a text into a tree once, Evaluate
// gives its value as often as asked, in a context the interpreter provides.

#include "structure/Value.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kaitai {

struct ExprNode;

// A type named in an expression: `sizeof<a::b>`, `x.as<u4>`, `x.as<u2[]>`; each scope a
// part of path.
struct TypeName {
    std::vector<std::string> path;
    bool array = false;  // `type[]`
    // As written, e.g. "a::b[]", for messages.
    std::string Text() const;
};

// What the evaluator asks of the interpreter. Each member throws Error when it cannot
// answer (an unknown name, a member of no such field, an end of stream met while an
// instance is read for the answer).
class Context {
public:
    virtual ~Context() = default;
    // A name in the current object: a seq field, an instance, a param, or one of `_`,
    // `_index`, `_io`, `_root`, `_parent`, `_sizeof`. A field whose `if` was false is
    // a Null value.
    virtual Value Name(std::string_view name) = 0;
    // A member of an object: its fields, instances and params, and `_io`, `_root`,
    // `_parent`, `_sizeof`.
    virtual Value Member(Object* object, std::string_view name) = 0;
    // The constant `scope::...::enum_name::value_name`: enumPath holds the scopes and
    // the enum's name (at least the name), searched from the current type outwards.
    virtual Value EnumConstant(const std::vector<std::string>& enumPath,
                               std::string_view valueName) = 0;
    // `sizeof<type>` of a user type (the evaluator answers for the built-in types).
    virtual std::uint64_t SizeOf(const TypeName& type) = 0;
    // `value.as<type>` to a user type (the evaluator casts to the built-in types).
    virtual Value Cast(const Value& value, const TypeName& type) = 0;
    // `size`, `pos` and `eof` of a stream (`_io.size`).
    virtual Value StreamMember(Stream* stream, std::string_view name) = 0;
    // `bytes.to_s(encoding)`: the bytes decoded to UTF-8; an unknown encoding or bytes
    // that do not decode throw.
    virtual std::string Decode(const Bytes& bytes, std::string_view encoding) = 0;
    // `field._sizeof` (or `obj.field._sizeof`) where the field holds no object, e.g. a u4:
    // the bytes the field took; owner is null for a field of the current object. An
    // object's own `_sizeof` is asked of Name and Member.
    virtual Value FieldSizeOf(Object* owner, std::string_view field);
};

// A text that is not an expression: where (1-based column in bytes of the text) and
// what was expected there. what() is "column N: reason".
class SyntaxError : public Error {
public:
    SyntaxError(std::size_t column, const std::string& reason);
    std::size_t Column() const { return column_; }
    const std::string& Reason() const { return reason_; }

private:
    std::size_t column_;
    std::string reason_;
};

// A parsed expression; cheap to copy, immutable, safe to evaluate from several threads.
class Expression {
public:
    Expression() = default;  // empty: evaluates to an Error
    const std::string& Text() const { return text_; }
    bool Empty() const { return !root_; }
    // The single name the expression is, e.g. "len" for `len`; empty otherwise.
    std::string_view SimpleName() const;

private:
    friend Expression Parse(std::string_view text);
    friend Value Evaluate(const Expression& expression, Context& context);
    std::string text_;
    std::shared_ptr<const ExprNode> root_;
};

// Nesting deeper than this (parentheses, brackets, unary operators, method calls) is a
// SyntaxError rather than a stack overflow.
inline constexpr int kMaxExprNesting = 64;

// Throws SyntaxError.
Expression Parse(std::string_view text);

// Throws Error (a type mismatch, a division by zero, an index out of range, or what the
// context throws).
Value Evaluate(const Expression& expression, Context& context);

} // namespace kaitai
