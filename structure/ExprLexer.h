#pragma once
// The tokens of an expression's text.

#include "structure/Value.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kaitai {

struct ExprToken {
    enum class Kind { Int, Float, String, Name, Symbol, End };
    Kind kind = Kind::End;
    std::size_t column = 1;  // 1-based, in bytes
    std::string text;        // a name, a symbol, a string's decoded content
    Value value;             // an Int or Float literal
};

// Throws SyntaxError at the first character that starts no token, an unterminated
// string, a bad escape or an integer literal beyond 64 bits. The last token is End.
std::vector<ExprToken> Tokenize(std::string_view text);

} // namespace kaitai
