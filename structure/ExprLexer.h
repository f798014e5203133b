#pragma once
// The tokens of an expression's text.

#include "structure/Value.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kaitai {

struct ExprToken {
    enum class Kind { Int, Float, String, FString, Name, Symbol, End };
    Kind kind = Kind::End;
    std::size_t column = 1;  // 1-based, in bytes
    std::string text;        // a name, a symbol, a string's decoded content
    Value value;             // an Int or Float literal
    // An f-string's parts: its text between the braces (already unescaped), and the
    // source of each braced expression with the column it starts at; text[i] comes
    // before inner[i], and the last text after the last expression.
    std::vector<std::string> texts;
    std::vector<std::pair<std::string, std::size_t>> inner;
};

// Throws SyntaxError at the first character that starts no token, an unterminated
// string, a bad escape or an integer literal beyond 64 bits. The last token is End.
// The tokens of a text, one at a time, so that a parse that fails early reads no
// further. Next throws SyntaxError at the first character that starts no token, an
// unterminated string, a bad escape or an integer literal beyond 64 bits; after the last
// token it gives End. Columns count from base + 1 (an f-string's expression is read on
// its own).
class ExprLexer {
public:
    explicit ExprLexer(std::string_view text, std::size_t base = 0) : text_(text), base_(base) {}
    ExprToken Next();

private:
    [[noreturn]] void Fail(std::size_t at, const std::string& reason) const;
    void Name(ExprToken& token);
    void Number(ExprToken& token);
    bool IsFloatTail() const;
    void Float(ExprToken& token, std::size_t start);
    void RawString(ExprToken& token);
    void EscapedString(ExprToken& token);
    void FormatString(ExprToken& token);
    char Char(std::size_t start);
    void Escape(std::string& out, std::size_t start);
    void Symbol(ExprToken& token);

    std::string_view text_;
    std::size_t base_;
    std::size_t at_ = 0;
};

} // namespace kaitai
