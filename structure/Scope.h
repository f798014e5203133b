#pragma once
// What an expression of a format sees: the names of the object it is written in, and
// through them the rest of the tree, read or evaluated as they are asked for.

#include "structure/Expr.h"

namespace kaitai {

class Interpreter;
class Object;

class Scope : public Context {
public:
    // underscore: the value `_` names (the element a repeat-until tests, the value a
    // valid expr checks); null where `_` means nothing.
    Scope(Interpreter& interpreter, Object& object, const Value* underscore = nullptr)
        : I(interpreter), O(object), Underscore(underscore) {}

    Value Name(std::string_view name) override;
    Value Member(Object* object, std::string_view name) override;
    Value EnumConstant(const std::vector<std::string>& enumPath, std::string_view valueName) override;
    std::uint64_t SizeOf(const TypeName& type) override;
    Value Cast(const Value& value, const TypeName& type) override;
    Value StreamMember(Stream* stream, std::string_view name) override;
    std::string Decode(const Bytes& bytes, std::string_view encoding) override;
    Value FieldSizeOf(Object* owner, std::string_view field) override;

private:
    Interpreter& I;
    Object& O;
    const Value* Underscore;
};

} // namespace kaitai
