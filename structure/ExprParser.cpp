// Parse: a recursive descent over the tokens, one function a precedence level, from
// the ternary (lowest) to the postfix forms (highest):
//   ?:  or  and  not  comparisons  |  ^  &  << >>  + -  * / %  unary - + ~  . [] () as<>
#include "structure/Expr.h"
#include "structure/ExprLexer.h"
#include "structure/ExprNode.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace kaitai {
namespace {

using Kind = ExprNode::Kind;
using TokenKind = ExprToken::Kind;

// Each level function consumes the tokens of its own construct and leaves the first one it does
// not know for its caller. Nodes are built from the leaves up, and each goes through Make, which
// checks and completes it. An error leaves as a SyntaxError and ends the parse.
class Parser {
public:
    explicit Parser(ExprLexer lexer) : lexer_(lexer) {}

    // The level functions stop quietly at a token they cannot use, so leftovers are caught here:
    // in `1 2` the 2 is reported.
    NodePtr Whole() {
        NodePtr root = Ternary();
        if (Peek().kind != TokenKind::End)
            Fail(Peek(), "expected an operator or the end of the expression");
        return root;
    }

private:
    // The token ahead; a reference that lasts until the next Next.
    const ExprToken& Peek(std::size_t ahead = 0) {
        // Reads only as many tokens as are asked for. Once End is buffered the lexer is not called
        // again, and a look beyond it gives End too.
        while (ahead_.size() <= ahead) {
            if (!ahead_.empty() && ahead_.back().kind == TokenKind::End)
                return ahead_.back();
            ahead_.push_back(lexer_.Next());
        }
        return ahead_[ahead];
    }
    ExprToken Next() {
        Peek();
        ExprToken token = std::move(ahead_.front());
        // End is put back, so that Peek and further calls of Next keep finding it.
        if (token.kind == TokenKind::End)
            ahead_.front() = token;
        else
            ahead_.pop_front();
        return token;
    }
    // The kind is tested along with the text, because a string literal may contain the same
    // characters as a symbol.
    bool IsSymbol(std::string_view symbol, std::size_t ahead = 0) {
        const ExprToken& token = Peek(ahead);
        return token.kind == TokenKind::Symbol && token.text == symbol;
    }
    bool IsWord(std::string_view word) {
        return Peek().kind == TokenKind::Name && Peek().text == word;
    }
    [[noreturn]] void Fail(const ExprToken& token, const std::string& reason) const {
        std::string found = token.kind == TokenKind::End ? "the end" : "'" + token.text + "'";
        if (token.kind == TokenKind::Int || token.kind == TokenKind::Float)
            found = "a number";
        else if (token.kind == TokenKind::String)
            found = "a string";
        throw SyntaxError(token.column, reason + ", found " + found);
    }
    void Expect(std::string_view symbol, const char* what) {
        if (!IsSymbol(symbol))
            Fail(Peek(), std::string("expected ") + what);
        Next();
    }

    // Nesting counts the levels of recursion that text can make unbounded.
    struct Nest {
        // The token serves only for the column of the message. The destructor gives the level back
        // when the scope ends, so the count is of constructs open at once and not of their total.
        explicit Nest(Parser& parser, const ExprToken& at) : p(parser) {
            if (++p.depth_ > kMaxExprNesting)
                throw SyntaxError(at.column, "nested deeper than " +
                                                 std::to_string(kMaxExprNesting) + " levels");
        }
        ~Nest() { --p.depth_; }
        Parser& p;
    };

    // A long chain of operators or members makes a tree as deep as parentheses would:
    // its depth is bounded too, so that evaluating and freeing it stay within the stack.
    static NodePtr Make(ExprNode node) {
        // A float operand makes arithmetic float, and either branch a ternary's, as the
        // guide has it for `c ? 1 : 2.5`.
        const bool arithmetic = node.kind == Kind::Binary &&
                                (node.op == ExprOp::Add || node.op == ExprOp::Sub ||
                                 node.op == ExprOp::Mul || node.op == ExprOp::Div ||
                                 node.op == ExprOp::Mod);
        // One look at the direct kids is enough, since they have been through Make already: in `1
        // + 2.5 * x` the product is marked first and then passes the mark to the sum. The kind is
        // tested before kids is indexed, as a literal has none.
        node.isFloat = (node.kind == Kind::Literal && node.value.IsFloat()) ||
                       (node.kind == Kind::Unary && node.kids[0]->isFloat) ||
                       (arithmetic && (node.kids[0]->isFloat || node.kids[1]->isFloat)) ||
                       (node.kind == Kind::Ternary && (node.kids[1]->isFloat || node.kids[2]->isFloat));
        // In `a + b + c` the names have depth 1, the inner sum 2 and the outer 3. Loops build such
        // chains without a Nest, so only this check bounds them.
        for (const NodePtr& kid : node.kids)
            node.depth = std::max(node.depth, kid->depth + 1);
        if (node.depth > kMaxExprDepth)
            throw SyntaxError(node.column, "an expression deeper than " +
                                               std::to_string(kMaxExprDepth) + " operations");
        return std::make_shared<const ExprNode>(std::move(node));
    }
    static NodePtr Binary(ExprOp op, std::size_t column, NodePtr a, NodePtr b) {
        ExprNode node;
        node.kind = Kind::Binary;
        node.op = op;
        node.column = column;
        node.kids = {std::move(a), std::move(b)};
        return Make(std::move(node));
    }

    NodePtr Ternary() {
        NodePtr condition = Or();
        // Without a '?' the condition is the whole result, and no nesting level is used.
        if (!IsSymbol("?"))
            return condition;
        Nest nest(*this, Peek());
        Next();
        NodePtr then = Ternary();
        Expect(":", "':' of the ternary");
        // Reading the last branch with Ternary makes the operator group to the right: `a ? b : c ?
        // d : e` is `a ? b : (c ? d : e)`.
        NodePtr otherwise = Ternary();
        ExprNode node;
        node.kind = Kind::Ternary;
        // Has to be read before the next line moves condition away.
        node.column = condition->column;
        node.kids = {std::move(condition), std::move(then), std::move(otherwise)};
        return Make(std::move(node));
    }

    NodePtr Or() {
        NodePtr left = And();
        while (IsWord("or")) {
            // The operator is taken in a statement of its own: the order in which call arguments
            // are evaluated is not fixed, and And must start at the token after it. The other
            // binary levels do the same.
            const std::size_t column = Next().column;
            left = Binary(ExprOp::Or, column, std::move(left), And());
        }
        return left;
    }

    NodePtr And() {
        NodePtr left = Not();
        while (IsWord("and")) {
            const std::size_t column = Next().column;
            // The operands are read with Not, so `not a and b` is `(not a) and b`.
            left = Binary(ExprOp::And, column, std::move(left), Not());
        }
        return left;
    }

    // Sits below the comparisons, so `not a == b` negates the whole comparison. Reading the
    // operand with Not itself allows `not not a`.
    NodePtr Not() {
        if (!IsWord("not"))
            return Comparison();
        Nest nest(*this, Peek());
        ExprNode node;
        node.kind = Kind::Unary;
        node.op = ExprOp::Not;
        // Next takes the word off the input here, so this must stay ahead of the recursive call.
        node.column = Next().column;
        node.kids = {Not()};
        return Make(std::move(node));
    }

    NodePtr Comparison() {
        static const std::pair<std::string_view, ExprOp> kOps[] = {
            {"==", ExprOp::Eq}, {"!=", ExprOp::Ne}, {"<=", ExprOp::Le},
            {">=", ExprOp::Ge}, {"<", ExprOp::Lt},  {">", ExprOp::Gt}};
        NodePtr left = BitOr();
        for (;;) {
            // The whole symbol is compared, so "<" does not match a "<=" token and the order of
            // the table does not matter.
            const auto* found = std::find_if(std::begin(kOps), std::end(kOps),
                                             [&](const auto& op) { return IsSymbol(op.first); });
            if (found == std::end(kOps))
                return left;
            const std::size_t column = Next().column;
            // Comparisons chain to the left like any other level: `1 < 2 < 3` is read as `(1 < 2)
            // < 3`.
            left = Binary(found->second, column, std::move(left), BitOr());
        }
    }

    // A left-associative level of binary operators over the next level up.
    template <typename Higher>
    NodePtr Level(std::initializer_list<std::pair<std::string_view, ExprOp>> ops, Higher higher) {
        // `higher` is a member function pointer to the level that binds more tightly, which reads
        // both operands.
        NodePtr left = (this->*higher)();
        for (;;) {
            const auto* found = std::find_if(ops.begin(), ops.end(),
                                             [&](const auto& op) { return IsSymbol(op.first); });
            if (found == ops.end())
                return left;
            const std::size_t column = Next().column;
            // Folding into left gives left association: `8 - 3 - 2` first becomes `8 - 3`, then
            // `(8 - 3) - 2`, which is 3.
            left = Binary(found->second, column, std::move(left), (this->*higher)());
        }
    }
    // The bitwise levels lie above the comparisons, unlike in C: `a & 1 == 0` means `(a & 1) ==
    // 0`. Each level names the next one up, so moving an operator means changing these links.
    NodePtr BitOr() { return Level({{"|", ExprOp::BitOr}}, &Parser::BitXor); }
    NodePtr BitXor() { return Level({{"^", ExprOp::BitXor}}, &Parser::BitAnd); }
    NodePtr BitAnd() { return Level({{"&", ExprOp::BitAnd}}, &Parser::Shift); }
    NodePtr Shift() { return Level({{"<<", ExprOp::Shl}, {">>", ExprOp::Shr}}, &Parser::Sum); }
    NodePtr Sum() { return Level({{"+", ExprOp::Add}, {"-", ExprOp::Sub}}, &Parser::Product); }
    NodePtr Product() {
        return Level({{"*", ExprOp::Mul}, {"/", ExprOp::Div}, {"%", ExprOp::Mod}}, &Parser::Unary);
    }

    NodePtr Unary() {
        ExprOp op;
        if (IsSymbol("-"))
            op = ExprOp::Neg;
        else if (IsSymbol("+"))
            op = ExprOp::Plus;
        else if (IsSymbol("~"))
            op = ExprOp::BitNot;
        else
            return Postfix();
        // Placed after the test for an operator, so an operand without a sign costs no level,
        // while a long run such as `- - - x` is bounded.
        Nest nest(*this, Peek());
        ExprNode node;
        node.kind = Kind::Unary;
        node.op = op;
        node.column = Next().column;
        // The operand is a Unary, which ends in Postfix, so `-a.b` negates the member and not a.
        node.kids = {Unary()};
        return Make(std::move(node));
    }

    // Applies the suffixes one by one, each wrapping what stands to its left: `a.b[0].c` becomes a
    // member of an index of a member of a, a tree of depth 4.
    NodePtr Postfix() {
        NodePtr left = Atom();
        for (;;) {
            if (IsSymbol("[")) {
                // Lives only for this block, so `a[0][1][2]` uses one level at a time, while
                // `a[b[c]]` uses two.
                Nest nest(*this, Peek());
                ExprNode node;
                node.kind = Kind::Index;
                node.column = Next().column;
                NodePtr index = Ternary();
                Expect("]", "']' after the index");
                node.kids = {std::move(left), std::move(index)};
                left = Make(std::move(node));
                continue;
            }
            if (!IsSymbol("."))
                return left;
            Next();
            if (Peek().kind != TokenKind::Name)
                Fail(Peek(), "expected a name after '.'");
            const ExprToken name = Next();
            ExprNode node;
            node.column = name.column;
            // `as` is no reserved word: without a '<' after it, it is read as an ordinary member
            // or method name.
            if (name.text == "as" && IsSymbol("<")) {
                Next();
                node.kind = Kind::Cast;
                node.type = Type();
                Expect(">", "'>' after the type");
                node.kids = {std::move(left)};
            } else if (IsSymbol("(")) {
                // Calls are read only after a '.'; a '(' directly after a bare name is left over
                // and refused by Whole or an enclosing Expect.
                Nest nest(*this, Peek());
                Next();
                node.kind = Kind::Call;
                node.name = name.text;
                node.kids = {std::move(left)};
                // The empty list is tested for first, so `()` is accepted. After a comma an
                // argument must follow, so a trailing one fails in Atom.
                if (!IsSymbol(")"))
                    for (;;) {
                        node.kids.push_back(Ternary());
                        if (!IsSymbol(","))
                            break;
                        Next();
                    }
                Expect(")", "')' or ',' in the arguments");
            } else {
                node.kind = Kind::Member;
                node.name = name.text;
                node.kids = {std::move(left)};
            }
            left = Make(std::move(node));
        }
    }

    TypeName Type() {
        TypeName type;
        for (;;) {
            if (Peek().kind != TokenKind::Name)
                Fail(Peek(), "expected a type name");
            type.path.push_back(Next().text);
            // Looks two tokens ahead and takes the brackets only as a pair. A lone '[' stays for
            // the caller, whose Expect then reports it.
            if (IsSymbol("[") && IsSymbol("]", 1)) {
                Next();
                Next();
                type.array = true;
                return type;
            }
            if (!IsSymbol("::"))
                return type;
            Next();
        }
    }

    NodePtr Atom() {
        // A reference into the buffer, which the first Next makes invalid. The branches therefore
        // use token only before they call Next, and the column is copied at once.
        const ExprToken& token = Peek();
        ExprNode node;
        node.column = token.column;
        switch (token.kind) {
        case TokenKind::Int:
        case TokenKind::Float:
            // kind keeps its default, Literal, here and for strings.
            node.value = Next().value;
            return Make(std::move(node));
        case TokenKind::String:
            node.value = Next().text;
            return Make(std::move(node));
        case TokenKind::FString:
            return Interpolation();
        case TokenKind::Name:
            return NameAtom();
        case TokenKind::Symbol:
            if (token.text == "(") {
                Nest nest(*this, token);
                Next();
                NodePtr inner = Ternary();
                Expect(")", "')'");
                // Parentheses leave no node behind: they count as nesting while being read but add
                // nothing to the depth of the tree.
                return inner;
            }
            if (token.text == "[") {
                Nest nest(*this, token);
                Next();
                node.kind = Kind::ArrayLiteral;
                if (!IsSymbol("]"))
                    for (;;) {
                        node.kids.push_back(Ternary());
                        if (!IsSymbol(","))
                            break;
                        Next();
                    }
                Expect("]", "']' or ',' in the array");
                return Make(std::move(node));
            }
            break;
        case TokenKind::End:
            break;
        }
        Fail(token, "expected a value, a name or '('");
    }

    NodePtr Interpolation() {
        Nest nest(*this, Peek());
        const ExprToken token = Next();
        ExprNode node;
        node.kind = Kind::Interpolate;
        node.column = token.column;
        for (std::size_t i = 0; i < token.texts.size(); ++i) {
            // Empty pieces are dropped, so f"{x}" has x as its only kid, while f"a{x}b" has three:
            // "a", x and "b".
            if (!token.texts[i].empty()) {
                ExprNode text;
                text.column = token.column;
                text.value = token.texts[i];
                node.kids.push_back(Make(std::move(text)));
            }
            if (i < token.inner.size()) {
                // Each braced expression gets a parser and lexer of its own, with the column
                // offset passed along so that messages point into the outer text. Whole makes sure
                // that nothing but the expression stands between the braces.
                Parser inner(ExprLexer(token.inner[i].first, token.inner[i].second));
                // The count carries on from the outer parser; starting at 0 would let f-strings
                // inside f-strings recurse past the limit.
                inner.depth_ = depth_;
                node.kids.push_back(inner.Whole());
            }
        }
        return Make(std::move(node));
    }

    NodePtr NameAtom() {
        const ExprToken token = Next();
        ExprNode node;
        node.column = token.column;
        if (token.text == "true" || token.text == "false") {
            node.value = token.text == "true";
            return Make(std::move(node));
        }
        // Only a '<' right after it makes this a size query; otherwise the word is a plain name.
        if ((token.text == "sizeof" || token.text == "bitsizeof") && IsSymbol("<")) {
            Next();
            node.kind = Kind::SizeOf;
            node.name = token.text;
            node.type = Type();
            Expect(">", "'>' after the type");
            return Make(std::move(node));
        }
        // The operator words arrive as Name tokens, so without this test `a + or` would read `or`
        // as a field.
        if (token.text == "and" || token.text == "or" || token.text == "not")
            Fail(token, "expected a value");
        if (!IsSymbol("::")) {
            node.kind = Kind::Name;
            node.name = token.text;
            return Make(std::move(node));
        }
        node.kind = Kind::EnumConst;
        node.path.push_back(token.text);
        while (IsSymbol("::")) {
            Next();
            if (Peek().kind != TokenKind::Name)
                Fail(Peek(), "expected a name after '::'");
            node.path.push_back(Next().text);
        }
        // The last part is the value's name and the rest its path: `a::b::c` gives the path a, b
        // and the name c. It is copied before pop_back destroys it.
        node.name = node.path.back();
        node.path.pop_back();
        return Make(std::move(node));
    }

    ExprLexer lexer_;
    // A deque, because adding at the back leaves references to its elements valid: a token held
    // from Peek survives a look further ahead.
    std::deque<ExprToken> ahead_;
    int depth_ = 0;
};

} // namespace

// The message joins column and reason, and both are also kept apart in column_ and reason_.
SyntaxError::SyntaxError(std::size_t column, const std::string& reason)
    : Error("column " + std::to_string(column) + ": " + reason), column_(column), reason_(reason) {}

std::string TypeName::Text() const {
    std::string text;
    // The separator goes before each part but the first: the parts a and b with array set give
    // "a::b[]".
    for (const std::string& part : path)
        text += (text.empty() ? "" : "::") + part;
    return array ? text + "[]" : text;
}

// The view points into the root node, so it must not outlive the tree. `(x)` counts as a simple
// name too, as parentheses leave no node; anything else, or an Expression without a tree, gives an
// empty view.
std::string_view Expression::SimpleName() const {
    return root_ && root_->kind == Kind::Name ? std::string_view(root_->name) : std::string_view();
}

Expression Parse(std::string_view text) {
    Expression expression;
    // The lexer only views the text, which must stay alive during this call; text_ then keeps a
    // copy of its own. When Whole throws, no Expression is returned.
    expression.root_ = Parser(ExprLexer(text)).Whole();
    expression.text_ = std::string(text);
    return expression;
}

} // namespace kaitai
