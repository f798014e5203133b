// Evaluate: a walk of the tree, asking the context for what the format defines.
#include "structure/Expr.h"
#include "structure/ExprMath.h"
#include "structure/ExprMethods.h"
#include "structure/ExprNode.h"

namespace kaitai {
namespace {

using Kind = ExprNode::Kind;

// Declared ahead because the helpers below walk their operands with it, while it calls them for
// their own kinds of node.
Value Walk(const ExprNode& node, Context& context);

// An array literal of integers that all fit a byte is a byte array, as the language
// has it; any other array literal is an array.
Value ArrayLiteral(const ExprNode& node, Context& context) {
    Array elements;
    elements.reserve(node.kids.size());
    // An empty literal starts out as no byte array, so `[]` gives an Array with no elements rather
    // than empty Bytes.
    bool bytes = !node.kids.empty();
    for (const NodePtr& kid : node.kids) {
        elements.push_back(Walk(*kid, context));
        const Value& element = elements.back();
        // One element that does not fit settles it for the whole literal: `[0x61, 0x62]` becomes
        // bytes, `[1, 256]` and `[1, 'a']` stay arrays. The remaining elements are still walked,
        // since the array needs them.
        bytes = bytes && element.IsInt() && WideOf(element) >= 0 && WideOf(element) <= 255;
    }
    if (!bytes)
        return Value(std::move(elements));
    Bytes data;
    data.reserve(elements.size());
    // The narrowing loses nothing, as every element was found to lie in 0..255 above.
    for (const Value& element : elements)
        data.push_back(static_cast<std::uint8_t>(element.AsInt()));
    return Value(std::move(data));
}

Value IndexOf(const Value& container, const Value& index) {
    if (!index.IsInt())
        throw Error("an index must be an integer, not " + std::string(KindName(index)));
    // 128 bits hold a negative index as well as one above the signed 64-bit range, so both fail
    // the range checks below instead of wrapping into a valid position.
    const __int128 at = WideOf(index);
    if (container.IsBytes()) {
        const Bytes& bytes = container.AsBytes();
        if (at < 0 || at >= static_cast<__int128>(bytes.size()))
            throw Error("index " + Describe(index) + " outside the " +
                        std::to_string(bytes.size()) + " bytes");
        return std::int64_t{bytes[static_cast<std::size_t>(at)]};
    }
    const Array& array = container.AsArray();
    if (at < 0 || at >= static_cast<__int128>(array.size()))
        throw Error("index " + Describe(index) + " outside the " + std::to_string(array.size()) +
                    " elements");
    return array[static_cast<std::size_t>(at)];
}

// A value as an f-string shows it.
std::string Text(const Value& value) {
    if (value.IsString())
        return value.AsString();
    if (value.IsInt() || value.IsFloat() || value.IsBool())
        return Describe(value);
    throw Error("an f-string cannot show " + std::string(KindName(value)));
}

// `x._sizeof`: an object's own size, or, when x names a field holding a value (`len`,
// `header.len`), what the field took, which only the field's owner knows.
Value SizeOfMember(const ExprNode& node, Context& context) {
    const ExprNode& of = *node.kids[0];
    // Stays null for a plain name, which FieldSizeOf takes as a field of the current object.
    Object* owner = nullptr;
    Value value;
    if (of.kind == Kind::Name) {
        // The field is read even though only its size is wanted: its value tells whether an object
        // answers for itself or the field's owner has to.
        value = context.Name(of.name);
    } else if (of.kind == Kind::Member) {
        // For `header.len._sizeof` this walks `header`; `len` is then read from that object and,
        // being an integer, is measured by FieldSizeOf(header, "len").
        const Value parent = Walk(*of.kids[0], context);
        if (!parent.IsObject())
            throw Error("'_sizeof' of a method's value");
        owner = parent.AsObject();
        value = context.Member(owner, of.name);
    } else {
        value = Walk(of, context);
        // Something like `items[0]` has no field name to ask about, so only an object passes. The
        // FieldSizeOf call at the end is therefore reached only with a name taken from a Name or
        // Member node.
        if (!value.IsObject())
            throw Error("'_sizeof' of " + std::string(KindName(value)) + " that is no field");
    }
    if (value.IsObject())
        return context.Member(value.AsObject(), "_sizeof");
    return context.FieldSizeOf(owner, of.name);
}

Value Walk(const ExprNode& node, Context& context) {
    switch (node.kind) {
    case Kind::Literal:
        return node.value;
    case Kind::Name:
        return context.Name(node.name);
    case Kind::EnumConst:
        return context.EnumConstant(node.path, node.name);
    case Kind::Unary:
        return ApplyUnary(node.op, Walk(*node.kids[0], context));
    case Kind::Binary: {
        const Value left = Walk(*node.kids[0], context);
        if (node.op == ExprOp::And || node.op == ExprOp::Or) {
            // True for `or` with a true left side and for `and` with a false one. The right side
            // is then not walked, so a name in it that could not be read does no harm.
            const bool decided = left.AsBool() == (node.op == ExprOp::Or);
            return decided ? left.AsBool() : Walk(*node.kids[1], context).AsBool();
        }
        return ApplyBinary(node.op, left, Walk(*node.kids[1], context));
    }
    case Kind::Ternary: {
        // The kids are the condition, the value if true and the value if false. Only the chosen
        // one is walked, so a condition can guard a field that is absent.
        Value chosen = Walk(*node.kids[Walk(*node.kids[0], context).AsBool() ? 1 : 2], context);
        // A ternary marked as float gives a float whichever side is chosen, so an integer from
        // that side is converted.
        if (node.isFloat && chosen.IsInt())
            return chosen.AsFloat();
        return chosen;
    }
    case Kind::Member: {
        // Tested before the owner is walked, because a walked value no longer tells which field it
        // came from.
        if (node.name == "_sizeof")
            return SizeOfMember(node, context);
        const Value owner = Walk(*node.kids[0], context);
        if (owner.IsObject())
            return context.Member(owner.AsObject(), node.name);
        // A method written without parentheses, such as `name.length`, arrives as a Member node
        // and is called with no arguments.
        return CallMethod(owner, node.name, {}, context);
    }
    case Kind::Call: {
        const Value owner = Walk(*node.kids[0], context);
        std::vector<Value> args;
        // Kid 0 is the value the method is called on; the arguments follow from kid 1.
        for (std::size_t i = 1; i < node.kids.size(); ++i)
            args.push_back(Walk(*node.kids[i], context));
        if (owner.IsObject())
            throw Error("'" + node.name + "' of an object takes no arguments");
        return CallMethod(owner, node.name, args, context);
    }
    case Kind::Index:
        return IndexOf(Walk(*node.kids[0], context), Walk(*node.kids[1], context));
    case Kind::Cast: {
        const Value value = Walk(*node.kids[0], context);
        // An empty result means the type is not a built-in one, and the context is left to find it
        // among the format's types.
        if (std::optional<Value> cast = CastBuiltIn(value, node.type))
            return *cast;
        return context.Cast(value, node.type);
    }
    case Kind::SizeOf: {
        const bool bits = node.name == "bitsizeof";
        // Built-in sizes are counted in bits, so `sizeof` rounds up to whole bytes: 9 bits give (9
        // + 7) / 8 = 2.
        if (const std::optional<std::uint64_t> builtIn = BuiltInBits(node.type))
            return IntFromWide(bits ? *builtIn : (*builtIn + 7) / 8, true);
        const std::uint64_t bytes = context.SizeOf(node.type);
        // Widened before the multiplication, so that turning bytes into bits cannot overflow 64
        // bits.
        return IntFromWide(bits ? __int128(bytes) * 8 : __int128(bytes), true);
    }
    case Kind::ArrayLiteral:
        return ArrayLiteral(node, context);
    case Kind::Interpolate: {
        std::string text;
        for (const NodePtr& kid : node.kids)
            text += Text(Walk(*kid, context));
        return text;
    }
    }
    // Each case above returns, so only a kind without a case gets here.
    throw Error("an expression of an unknown kind");
}

} // namespace

// Not pure, unlike the other questions a Context answers: one that keeps no field sizes can leave
// it out, and the expression then fails with an Error.
Value Context::FieldSizeOf(Object*, std::string_view field) {
    throw Error("'_sizeof' of the field '" + std::string(field) + "', which holds no object");
}

Value Evaluate(const Expression& expression, Context& context) {
    // A default-constructed Expression has no root, and Walk needs a node to refer to.
    if (!expression.root_)
        throw Error("an empty expression");
    return Walk(*expression.root_, context);
}

} // namespace kaitai
