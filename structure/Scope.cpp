/*
 * Resolves what an expression names, starting from the object it is written in. Name deals with
 * the words that depend on the place of the expression and passes the others to Member, which also
 * serves dotted access, so both follow one lookup order. Enums and types are looked up from that
 * object's type, and a failed lookup throws Error. StaticSize measures a type from its definition
 * alone, evaluating sizes and counts in a scope where names throw, and keeps each result in
 * StaticSizes.
 */
#include "structure/Scope.h"

#include "structure/Interpreter.h"

namespace kaitai {

namespace {

// Gives the parts a and b as "a::b", the form LookUpEnum is asked with; no parts give an empty
// string.
std::string Joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const std::string& p : parts)
        s += (s.empty() ? "" : "::") + p;
    return s;
}

// An expression of constants only, as the size of a type of fixed size is written.
class ConstantScope : public Context {
public:
    // Being noreturn, it lets the overrides below that owe a value end without a return.
    [[noreturn]] static void No() { throw Error("not a constant"); }
    Value Name(std::string_view) override { No(); }
    Value Member(Object*, std::string_view) override { No(); }
    Value EnumConstant(const std::vector<std::string>&, std::string_view) override { No(); }
    std::uint64_t SizeOf(const TypeName&) override { No(); }
    Value Cast(const Value&, const TypeName&) override { No(); }
    Value StreamMember(Stream*, std::string_view) override { No(); }
    std::string Decode(const Bytes&, std::string_view) override { No(); }
};

std::int64_t Constant(const FormatExpr& e) {
    ConstantScope scope;
    return Evaluate(e.Expr, scope).AsInt();
}

} // namespace

// The words _ and _index belong to the expression's place and not to an object, so they are caught
// here and Member does not know them.
Value Scope::Name(std::string_view name) {
    if (name == "_") {
        if (!Underscore)
            throw Error("_ names a value only in repeat-until and in valid/expr");
        return *Underscore;
    }
    if (name == "_index") {
        // The index is keyed by the object itself, so a repetition running in its parent is not
        // seen from here.
        const auto it = I.Indexes.find(&O);
        if (it == I.Indexes.end())
            throw Error("_index names a value only in a repeated field");
        return Value(it->second);
    }
    return Member(&O, name);
}

// The order decides which name wins: the built-in words, then seq fields, then instances, then
// params. A field therefore hides a param of the same name.
Value Scope::Member(Object* object, std::string_view name) {
    Object& o = *object;
    if (name == "_io")
        return Value(StreamRef{o.Io});
    if (name == "_root")
        return o.Root ? Value(ObjectRef{o.Root}) : Value();
    if (name == "_parent")
        return o.Parent ? Value(ObjectRef{o.Parent}) : Value();
    if (name == "_sizeof") {
        // The size is taken from the object's node, which counts as final once the object is done.
        if (!o.Done)
            throw Error("the size of " + o.Type->Name + " is not known before it is read");
        return Value(static_cast<std::int64_t>(I.T.Nodes[o.Id].Size));
    }
    const std::string id(name);
    int index = 0;
    if (o.Type->FindSeq(id, &index)) {
        // Children is one table for the whole tree, and Slots is where this object's part starts:
        // with Slots 40, the field at index 2 is in entry 42. An entry is a node or one of the
        // marks Skipped and NotRead, so both marks must be ruled out before ValueOf.
        const NodeId held = I.T.Children[o.Slots + static_cast<std::size_t>(index)];
        if (held == Skipped)
            return Value();
        // In a finished object the field will not come any more; in an unfinished one the
        // expression asks ahead of the parse. The message tells the two apart.
        if (held == NotRead)
            throw Error(o.Done ? id + " was not read: the parse stopped before it" : id + " is not read yet");
        return I.ValueOf(held);
    }
    if (o.Type->FindInstance(id, &index)) {
        // Unlike a seq field, an instance is asked of the interpreter and not taken from the
        // table, so it can be worked out at this moment.
        const NodeId held = I.Instance(o.Id, static_cast<std::size_t>(index));
        if (held == Skipped)
            return Value();
        return I.ValueOf(held);
    }
    for (std::size_t p = 0; p < o.Type->Params.size(); ++p)
        if (o.Type->Params[p].Id == id) {
            // Params are matched by position with the values given, and that list may be absent or
            // shorter than the declaration.
            if (!o.Params || p >= o.Params->size())
                throw Error("the param " + id + " was not given");
            const Value& v = (*o.Params)[p];
            // A plain integer takes on the enum its param declares, so 2 becomes the enum value 2;
            // other values pass through unchanged.
            if (o.Type->Params[p].Enum && v.IsInt())
                return Value(EnumValue{o.Type->Params[p].Enum, v.AsInt()});
            return v;
        }
    throw Error("no field, instance or param \"" + id + "\" in " + o.Type->Name);
}

// The result carries the enum together with the integer, so it still knows which enum it came
// from.
Value Scope::EnumConstant(const std::vector<std::string>& enumPath, std::string_view valueName) {
    const std::string scoped = Joined(enumPath);
    const EnumType* e = O.Type->LookUpEnum(scoped);
    if (!e)
        throw Error("no enum \"" + scoped + "\"");
    const auto it = e->Values.find(std::string(valueName));
    if (it == e->Values.end())
        throw Error("the enum " + scoped + " has no value \"" + std::string(valueName) + "\"");
    return Value(EnumValue{e, it->second});
}

std::uint64_t Scope::SizeOf(const TypeName& type) {
    const TypeDef* t = O.Type->LookUpType(type.Text());
    if (!t)
        throw Error("no type \"" + type.Text() + "\"");
    return static_cast<std::uint64_t>(I.StaticSize(t, 0));
}

// Checks and converts nothing: the same value comes back. Types are compared by the address of
// their definition, so equal names in different places do not match.
Value Scope::Cast(const Value& value, const TypeName& type) {
    const TypeDef* t = O.Type->LookUpType(type.Text());
    if (!t)
        throw Error("no type \"" + type.Text() + "\"");
    if (!value.IsObject() || value.AsObject()->Type != t)
        throw Error(Describe(value) + " is not a " + type.Text());
    return value;
}

Value Scope::StreamMember(Stream* stream, std::string_view name) {
    if (name == "size")
        return Value(static_cast<std::int64_t>(stream->Size()));
    if (name == "pos")
        return Value(static_cast<std::int64_t>(stream->Pos()));
    if (name == "eof")
        return Value(stream->Eof());
    throw Error("a stream has no member \"" + std::string(name) + "\"");
}

std::string Scope::Decode(const Bytes& bytes, std::string_view encoding) {
    return I.Decoder.Decode(bytes.data(), bytes.size(), std::string(encoding));
}

// Measures a field by its node; a null owner means the object of the expression. Params are not
// searched, as they have no node of their own.
Value Scope::FieldSizeOf(Object* owner, std::string_view field) {
    Object& o = owner ? *owner : O;
    const std::string id(field);
    int index = 0;
    NodeId held = NotRead;
    if (o.Type->FindSeq(id, &index))
        held = I.T.Children[o.Slots + static_cast<std::size_t>(index)];
    else if (o.Type->FindInstance(id, &index))
        held = I.Instance(o.Id, static_cast<std::size_t>(index));
    else
        throw Error("no field \"" + id + "\" in " + o.Type->Name + " to measure");
    // IsNode has to come first, since a mark such as NotRead is no index into Nodes.
    if (!IsNode(held) || I.T.Nodes[held].Kind == NodeKind::Value)
        throw Error(id + " takes no bytes of the file");
    return Value(static_cast<std::int64_t>(I.T.Nodes[held].Size));
}

// Adds up in bits, because bit fields may end inside a byte, and stores the size in bytes once the
// whole type is measured. A type that throws leaves no entry behind.
std::int64_t Interpreter::StaticSize(const TypeDef* type, int depth) {
    const auto known = StaticSizes.find(type);
    if (known != StaticSizes.end())
        return known->second;
    // A type enters StaticSizes after its fields are done, so one that contains itself would
    // recurse without end but for this limit.
    if (depth > Limits.MaxDepth)
        throw Error("sizeof<" + type->Name + ">: the type holds itself");
    std::int64_t bits = 0;
    // Rounds up to a whole byte: 3 becomes 8, and 8 stays 8.
    auto align = [&] { bits = (bits + 7) / 8 * 8; };
    auto fixed = [&](const Attribute& a) -> std::int64_t {
        // Conditions and these repeats depend on the data, which is not at hand here.
        if (a.If || a.RepeatKind == Repeat::Eos || a.RepeatKind == Repeat::Until || a.SizeEos)
            throw Error("sizeof<" + type->Name + ">: the size of " + a.Id + " is not fixed");
        const std::int64_t count = a.RepeatKind == Repeat::Expr ? Constant(*a.RepeatExpr) : 1;
        std::int64_t one = 0;
        // Contents and a declared size come before the type, so a user type with a size counts as
        // that size, whatever its own fields add up to. Results are in bits.
        if (a.Contents)
            one = static_cast<std::int64_t>(a.Contents->size()) * 8;
        else if (a.Size)
            one = Constant(*a.Size) * 8;
        else if (a.Type.Kind == TypeKind::Int || a.Type.Kind == TypeKind::Float)
            one = a.Type.Width * 8;
        else if (a.Type.Kind == TypeKind::Bits && count == 1)
            return a.Type.Width;
        else if (a.Type.Kind == TypeKind::User && a.Type.Resolved)
            one = StaticSize(a.Type.Resolved, depth + 1) * 8;
        else
            throw Error("sizeof<" + type->Name + ">: the size of " + a.Id + " is not fixed");
        return one * count;
    };
    for (const Attribute& a : type->Seq) {
        const std::int64_t n = fixed(a);
        // Single bit fields pack together; anything else starts on a byte. Bit fields of 3 and 2
        // bits followed by a 2-byte integer give 5, aligned to 8, plus 16: 24 bits, or 3 bytes.
        if (a.Type.Kind != TypeKind::Bits || a.Size || a.RepeatKind != Repeat::None)
            align();
        bits += n;
    }
    // Trailing bits take up a whole byte, so a type of one 3-bit field measures 1.
    align();
    return StaticSizes[type] = bits / 8;
}

} // namespace kaitai
