#include "structure/ExprLexer.h"

#include "structure/Expr.h"

#include <cerrno>
#include <cstdlib>

namespace kaitai {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }

int DigitValue(char c) {
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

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

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    std::vector<ExprToken> Run() {
        std::vector<ExprToken> tokens;
        for (;;) {
            while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                          text_[at_] == '\n' || text_[at_] == '\r'))
                ++at_;
            ExprToken token;
            token.column = at_ + 1;
            if (at_ == text_.size()) {
                tokens.push_back(token);
                return tokens;
            }
            const char c = text_[at_];
            if (IsDigit(c))
                Number(token);
            else if (IsNameStart(c))
                Name(token);
            else if (c == '\'')
                RawString(token);
            else if (c == '"')
                EscapedString(token);
            else
                Symbol(token);
            tokens.push_back(std::move(token));
        }
    }

private:
    [[noreturn]] void Fail(std::size_t at, const std::string& reason) const {
        throw SyntaxError(at + 1, reason);
    }

    void Name(ExprToken& token) {
        const std::size_t start = at_;
        while (at_ < text_.size() && IsNameChar(text_[at_]))
            ++at_;
        token.kind = ExprToken::Kind::Name;
        token.text = std::string(text_.substr(start, at_ - start));
    }

    void Number(ExprToken& token) {
        const std::size_t start = at_;
        int radix = 10;
        if (text_[at_] == '0' && at_ + 1 < text_.size()) {
            const char p = text_[at_ + 1];
            radix = p == 'x' || p == 'X' ? 16 : p == 'o' || p == 'O' ? 8 : p == 'b' || p == 'B' ? 2 : 10;
            if (radix != 10)
                at_ += 2;
        }
        std::string digits;
        while (at_ < text_.size() && (IsNameChar(text_[at_]))) {
            const char c = text_[at_];
            if (c == '_') {
                ++at_;
                continue;
            }
            if (radix == 10 && (c == 'e' || c == 'E'))
                break;
            if (DigitValue(c) >= radix)
                Fail(at_, std::string("expected a digit of base ") + std::to_string(radix) +
                              ", not '" + c + "'");
            digits += c;
            ++at_;
        }
        if (digits.empty())
            Fail(at_, "expected a digit of base " + std::to_string(radix));
        if (radix == 10 && IsFloatTail()) {
            Float(token, start);
            return;
        }
        std::uint64_t value = 0;
        for (char c : digits) {
            const auto digit = static_cast<std::uint64_t>(DigitValue(c));
            if (value > (UINT64_MAX - digit) / static_cast<std::uint64_t>(radix))
                Fail(start, "integer literal beyond 64 bits");
            value = value * static_cast<std::uint64_t>(radix) + digit;
        }
        token.kind = ExprToken::Kind::Int;
        token.value = value <= static_cast<std::uint64_t>(INT64_MAX)
                          ? Value(static_cast<std::int64_t>(value))
                          : Value(value);
    }

    // After decimal digits: ".5", "e10", ".5e-3" make a float; "1.to_s" is a method call.
    bool IsFloatTail() const {
        if (at_ >= text_.size())
            return false;
        if (text_[at_] == '.')
            return at_ + 1 < text_.size() && IsDigit(text_[at_ + 1]);
        return text_[at_] == 'e' || text_[at_] == 'E';
    }

    void Float(ExprToken& token, std::size_t start) {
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
        std::string digits;
        for (char c : text_.substr(start, at_ - start))
            if (c != '_')
                digits += c;
        token.kind = ExprToken::Kind::Float;
        token.value = std::strtod(digits.c_str(), nullptr);
    }

    void RawString(ExprToken& token) {
        const std::size_t start = at_++;
        const std::size_t end = text_.find('\'', at_);
        if (end == std::string_view::npos)
            Fail(start, "expected the closing ' of the string");
        token.kind = ExprToken::Kind::String;
        token.text = std::string(text_.substr(at_, end - at_));
        at_ = end + 1;
    }

    void EscapedString(ExprToken& token) {
        const std::size_t start = at_++;
        token.kind = ExprToken::Kind::String;
        for (;;) {
            if (at_ >= text_.size())
                Fail(start, "expected the closing \" of the string");
            const char c = text_[at_++];
            if (c == '"')
                return;
            if (c != '\\') {
                token.text += c;
                continue;
            }
            if (at_ >= text_.size())
                Fail(start, "expected the closing \" of the string");
            const std::size_t escape = at_ - 1;
            const char e = text_[at_++];
            switch (e) {
            case 'a': token.text += '\a'; break;
            case 'b': token.text += '\b'; break;
            case 't': token.text += '\t'; break;
            case 'n': token.text += '\n'; break;
            case 'v': token.text += '\v'; break;
            case 'f': token.text += '\f'; break;
            case 'r': token.text += '\r'; break;
            case 'e': token.text += '\x1b'; break;
            case '"': token.text += '"'; break;
            case '\'': token.text += '\''; break;
            case '\\': token.text += '\\'; break;
            case 'u': {
                std::uint32_t code = 0;
                for (int i = 0; i < 4; ++i, ++at_) {
                    if (at_ >= text_.size() || DigitValue(text_[at_]) >= 16)
                        Fail(escape, "expected four hexadecimal digits after \\u");
                    code = code * 16 + static_cast<std::uint32_t>(DigitValue(text_[at_]));
                }
                AppendUtf8(token.text, code);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    std::uint32_t code = static_cast<std::uint32_t>(e - '0');
                    for (int i = 1; i < 3 && at_ < text_.size() && text_[at_] >= '0' &&
                                    text_[at_] <= '7';
                         ++i, ++at_)
                        code = code * 8 + static_cast<std::uint32_t>(text_[at_] - '0');
                    AppendUtf8(token.text, code);
                    break;
                }
                Fail(escape, std::string("unknown escape \\") + e);
            }
        }
    }

    void Symbol(ExprToken& token) {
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
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            Fail(at_, c >= 0x20 && c < 0x7F ? std::string("unexpected '") + text_[at_] + "'"
                                            : "unexpected byte " + std::to_string(c));
        }
        token.text = std::string(1, text_[at_++]);
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

std::vector<ExprToken> Tokenize(std::string_view text) {
    return Lexer(text).Run();
}

} // namespace kaitai
