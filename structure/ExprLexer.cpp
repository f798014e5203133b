/*
 * Splits the text of an expression into tokens, one for each call of Next, which skips blanks,
 * notes the column and picks a reader by the first character. The readers share the cursor at_ and
 * leave it just past what they took, since the next call starts there. base_ is added to every
 * column, so an expression cut out of an f-string reports positions in the surrounding text.
 * Malformed input throws SyntaxError through Fail, so no half-read token is returned. At the end
 * of the text Next returns a token with its kind untouched, however often it is called.
 */
#include "structure/ExprLexer.h"

#include "structure/Expr.h"

#include <cerrno>
#include <cstdlib>

namespace kaitai {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Plain ASCII ranges, independent of the locale; a byte of a multi-byte UTF-8 character is neither
// a digit nor part of a name.
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }

// 99 is above any radix in use, so a caller's single test against the radix rejects both a digit
// too large for the base and a character that is no digit.
int DigitValue(char c) {
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

// Three bytes are enough: the callers pass at most 0xFFFF from four hexadecimal digits, or 0777
// from three octal ones. 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

// Always throws, and callers rely on it not returning. Offsets count from 0 and columns from 1:
// offset 4 with a base of 10 is column 15.
void ExprLexer::Fail(std::size_t at, const std::string& reason) const {
    throw SyntaxError(base_ + at + 1, reason);
}

void ExprLexer::Name(ExprToken& token) {
    const std::size_t start = at_;
    while (at_ < text_.size() && IsNameChar(text_[at_]))
        ++at_;
    token.kind = ExprToken::Kind::Name;
    token.text = std::string(text_.substr(start, at_ - start));
}

void ExprLexer::Number(ExprToken& token) {
    const std::size_t start = at_;
    int radix = 10;
    // Only a letter after the zero changes the base, so `010` is ten, not eight.
    if (text_[at_] == '0' && at_ + 1 < text_.size()) {
        const char p = text_[at_ + 1];
        radix = p == 'x' || p == 'X' ? 16 : p == 'o' || p == 'O' ? 8 : p == 'b' || p == 'B' ? 2 : 10;
        if (radix != 10)
            at_ += 2;
    }
    std::string digits;
    // Runs over letters too, so `12ab` fails at the `a` instead of splitting into a number and a
    // name.
    while (at_ < text_.size() && (IsNameChar(text_[at_]))) {
        const char c = text_[at_];
        if (c == '_') {
            ++at_;
            continue;
        }
        // In a decimal number this starts an exponent; in base 16 it is the digit 14 and is kept.
        if (radix == 10 && (c == 'e' || c == 'E'))
            break;
        if (DigitValue(c) >= radix)
            Fail(at_, std::string("expected a digit of base ") + std::to_string(radix) +
                          ", not '" + c + "'");
        digits += c;
        ++at_;
    }
    // Reached with a bare prefix such as `0x` or `0x_`; a decimal number has at least the digit
    // that led here.
    if (digits.empty())
        Fail(at_, "expected a digit of base " + std::to_string(radix));
    if (radix == 10 && IsFloatTail()) {
        Float(token, start);
        return;
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        const auto digit = static_cast<std::uint64_t>(DigitValue(c));
        // Tested before multiplying, as the product itself could wrap. 18446744073709551615 just
        // passes; with a last digit of 6 the limit drops to 1844674407370955160, below the value
        // so far, and it fails.
        if (value > (UINT64_MAX - digit) / static_cast<std::uint64_t>(radix))
            Fail(start, "integer literal beyond 64 bits");
        value = value * static_cast<std::uint64_t>(radix) + digit;
    }
    token.kind = ExprToken::Kind::Int;
    // Unsigned is used only above INT64_MAX. No sign is handled here: a minus is a symbol of its
    // own.
    token.value = value <= static_cast<std::uint64_t>(INT64_MAX)
                      ? Value(static_cast<std::int64_t>(value))
                      : Value(value);
}

// After decimal digits: ".5", "e10", ".5e-3" make a float; "1.to_s" is a method call.
bool ExprLexer::IsFloatTail() const {
    if (at_ >= text_.size())
        return false;
    if (text_[at_] == '.')
        return at_ + 1 < text_.size() && IsDigit(text_[at_ + 1]);
    // An `e` counts even without digits after it, so `1e` is reported by Float as a broken
    // exponent.
    return text_[at_] == 'e' || text_[at_] == 'E';
}

// Called with at_ on the `.` or the `e`; start is where the whole number began, as its text is
// converted again from there.
void ExprLexer::Float(ExprToken& token, std::size_t start) {
    if (text_[at_] == '.') {
        ++at_;
        while (at_ < text_.size() && (IsDigit(text_[at_]) || text_[at_] == '_'))
            ++at_;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
        ++at_;
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-'))
            ++at_;
        if (at_ >= text_.size() || !IsDigit(text_[at_]))
            Fail(at_, "expected the digits of an exponent");
        while (at_ < text_.size() && IsDigit(text_[at_]))
            ++at_;
    }
    // strtod would stop at an underscore and needs a terminated string, which a view into the text
    // is not; the copy solves both, so `1_000.5` gives 1000.5.
    std::string digits;
    for (char c : text_.substr(start, at_ - start))
        if (c != '_')
            digits += c;
    token.kind = ExprToken::Kind::Float;
    token.value = std::strtod(digits.c_str(), nullptr);
}

// A backslash stands for itself here, so the first quote found ends the string and none can be
// inside it.
void ExprLexer::RawString(ExprToken& token) {
    const std::size_t start = at_++;
    const std::size_t end = text_.find('\'', at_);
    if (end == std::string_view::npos)
        Fail(start, "expected the closing ' of the string");
    token.kind = ExprToken::Kind::String;
    token.text = std::string(text_.substr(at_, end - at_));
    at_ = end + 1;
}

void ExprLexer::EscapedString(ExprToken& token) {
    const std::size_t start = at_++;
    token.kind = ExprToken::Kind::String;
    for (;;) {
        const char c = Char(start);
        if (c == '"')
            return;
        if (c == '\\')
            Escape(token.text, start);
        else
            token.text += c;
    }
}

// f"text {expression} text": braces hold expressions, whose text is kept for the
// parser; "{{" and "}}" are not special here, as the language has no such escape.
void ExprLexer::FormatString(ExprToken& token) {
    const std::size_t start = at_;
    at_ += 2;
    token.kind = ExprToken::Kind::FString;
    // texts stays one longer than inner, with texts[i] standing before inner[i]: `f"{a}"` gives
    // two empty texts around `a`.
    token.texts.emplace_back();
    for (;;) {
        const char c = Char(start);
        if (c == '"')
            return;
        if (c == '\\') {
            Escape(token.texts.back(), start);
        } else if (c == '{') {
            const std::size_t open = at_;
            int depth = 1;
            char quote = 0;
            for (;;) {
                const char d = Char(start);
                if (quote) {
                    // A brace inside a string does not close the expression, so quotes are
                    // followed here. Only double-quoted strings have escapes, so the character
                    // after a backslash is skipped there and `\"` does not end the string.
                    if (d == '\\' && quote == '"')
                        Char(start);
                    else if (d == quote)
                        quote = 0;
                } else if (d == '"' || d == '\'') {
                    quote = d;
                } else if (d == '{') {
                    ++depth;
                } else if (d == '}' && --depth == 0) {
                    break;
                }
            }
            // at_ is already past the closing brace, hence the 1 taken off: in `f"{ab}"` open is 3
            // and at_ is 6, leaving 2 characters.
            token.inner.emplace_back(std::string(text_.substr(open, at_ - 1 - open)),
                                     base_ + open);
            token.texts.emplace_back();
        } else {
            token.texts.back() += c;
        }
    }
}

// The next character of a string that opened at start.
char ExprLexer::Char(std::size_t start) {
    // Reported at the opening quote, since the end of the text would not show which string was
    // left open.
    if (at_ >= text_.size())
        Fail(start, "expected the closing \" of the string");
    return text_[at_++];
}

// The escape after a backslash, appended to out.
void ExprLexer::Escape(std::string& out, std::size_t start) {
    // The backslash is already consumed; its position is kept so that errors point at the whole
    // escape.
    const std::size_t escape = at_ - 1;
    const char e = Char(start);
    switch (e) {
    case 'a': out += '\a'; break;
    case 'b': out += '\b'; break;
    case 't': out += '\t'; break;
    case 'n': out += '\n'; break;
    case 'v': out += '\v'; break;
    case 'f': out += '\f'; break;
    case 'r': out += '\r'; break;
    case 'e': out += '\x1b'; break;
    case '"': out += '"'; break;
    case '\'': out += '\''; break;
    case '\\': out += '\\'; break;
    case 'u': {
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            if (at_ >= text_.size() || DigitValue(text_[at_]) >= 16)
                Fail(escape, "expected four hexadecimal digits after \\u");
            code = code * 16 + static_cast<std::uint32_t>(DigitValue(text_[at_]));
        }
        AppendUtf8(out, code);
        break;
    }
    default:
        // Takes up to three octal digits and leaves the rest as text: `\101` is 65, the letter A,
        // and `\1018` is A followed by 8.
        if (e >= '0' && e <= '7') {
            std::uint32_t code = static_cast<std::uint32_t>(e - '0');
            for (int i = 1; i < 3 && at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '7';
                 ++i, ++at_)
                code = code * 8 + static_cast<std::uint32_t>(text_[at_] - '0');
            AppendUtf8(out, code);
            break;
        }
        Fail(escape, std::string("unknown escape \\") + e);
    }
}

void ExprLexer::Symbol(ExprToken& token) {
    // Tried before the single characters, or `<=` would be read as `<` and then fail on `=`, which
    // is no symbol by itself.
    static constexpr std::string_view kTwo[] = {"::", "==", "!=", "<=", ">=", "<<", ">>"};
    token.kind = ExprToken::Kind::Symbol;
    for (std::string_view two : kTwo)
        if (text_.substr(at_, 2) == two) {
            token.text = std::string(two);
            at_ += 2;
            return;
        }
    static constexpr std::string_view kOne = "()[],.?:+-*/%&|^~<>";
    if (kOne.find(text_[at_]) == std::string_view::npos) {
        // Unsigned, so that a byte from 0x80 up is reported as 128 to 255 and not as a negative
        // number.
        const unsigned char c = static_cast<unsigned char>(text_[at_]);
        Fail(at_, c >= 0x20 && c < 0x7F ? std::string("unexpected '") + text_[at_] + "'"
                                        : "unexpected byte " + std::to_string(c));
    }
    token.text = std::string(1, text_[at_++]);
}

ExprToken ExprLexer::Next() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
        ++at_;
    ExprToken token;
    token.column = base_ + at_ + 1;
    if (at_ == text_.size())
        return token;
    // `f` also starts a name, so an `f` directly followed by a double quote has to be tested
    // before names are.
    const char c = text_[at_];
    if (IsDigit(c))
        Number(token);
    else if (c == 'f' && at_ + 1 < text_.size() && text_[at_ + 1] == '"')
        FormatString(token);
    else if (IsNameStart(c))
        Name(token);
    else if (c == '\'')
        RawString(token);
    else if (c == '"')
        EscapedString(token);
    else
        Symbol(token);
    return token;
}

} // namespace kaitai
