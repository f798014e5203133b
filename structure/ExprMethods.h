#pragma once
// The built-in methods of values (`length`, `to_i`, `first`, ...), the casts to the
// built-in types and their sizes.

#include "structure/Expr.h"

#include <optional>
#include <string_view>
#include <vector>

namespace kaitai {

// `value.name` or `value.name(args)` for a value that is not an object; an unknown
// method throws.
Value CallMethod(const Value& value, std::string_view name, const std::vector<Value>& args,
                 Context& context);

// `value.as<type>` when the type is a built-in one, else nothing. An integer cast to an
// integer type becomes what the type would hold (`(-1).as<u1>` is 255, `255.as<s1>` -1).
std::optional<Value> CastBuiltIn(const Value& value, const TypeName& type);

// The size in bits of a built-in type (u4: 32, b3: 3), else nothing.
std::optional<std::uint64_t> BuiltInBits(const TypeName& type);

} // namespace kaitai
