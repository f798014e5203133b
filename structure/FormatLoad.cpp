/*
 * Turns the YAML text of a .ksy file into a FormatFile, or into a LoadError that says where and
 * why it failed. LoadFormat reads the text and LoadFormatText runs a Loader over it in two passes:
 * Type walks the nodes and fills in types, fields and enums, then Resolve links names to their
 * definitions and hands down byte order, bit order and encoding. Imports load through nested
 * Loaders that share one map of files by path. Problems found on the way are thrown as Failure and
 * caught in LoadFormatText.
 */
#include "structure/FormatLoad.h"

#include "core/File.h"
#include "structure/FormatFolders.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace kaitai {

namespace {

// A YAML text can repeat one node many times through aliases; walking them all could
// take ages, so a format of more nodes than this does not load.
constexpr long MaxNodesVisited = 300'000;
// Imports nested deeper than this are taken for a loop the paths do not show.
constexpr int MaxImportDepth = 64;

// Thrown to leave the nested walk at once, through the lambdas and the Loaders of importing files;
// LoadFormatText catches it and hands on the LoadError.
struct Failure {
    LoadError Error;
};

// yaml-cpp counts lines and columns from 0, a SourceMark from 1, so 0 stays free to mean unknown.
SourceMark MarkOf(const YAML::Node& node) {
    const YAML::Mark m = node.Mark();
    if (m.is_null())
        return {};
    return {m.line + 1, m.column + 1};
}

// Reads a whole string as an integer: an optional sign, then 0x, 0b, 0o or decimal digits, with
// underscores ignored. "-0x1_0" loses the underscore, sets at to 1 and then 3, reads "10" in base
// 16 and gives -16. On failure out is left alone.
bool ParseInteger(std::string text, std::int64_t& out) {
    std::erase(text, '_');
    bool negative = false;
    std::size_t at = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        at = 1;
    }
    int base = 10;
    // It takes a letter after the 0 to make a prefix, so "010" is decimal 10 and a lone "0" is 0.
    if (text.size() > at + 1 && text[at] == '0' && std::isalpha(static_cast<unsigned char>(text[at + 1]))) {
        const char b = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])));
        base = b == 'x' ? 16 : b == 'b' ? 2 : b == 'o' ? 8 : 0;
        if (base == 0)
            return false;
        at += 2;
    }
    std::uint64_t magnitude = 0;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    if (first == last)
        return false;
    // from_chars takes no sign for an unsigned value and stops at the first foreign character, so
    // "--1" fails by ec and "12a" by ptr != last. A magnitude beyond 64 bits fails by ec too.
    auto [ptr, ec] = std::from_chars(first, last, magnitude, base);
    if (ec != std::errc() || ptr != last)
        return false;
    // Negated while unsigned, where wrapping is defined. A magnitude above the signed range wraps
    // too: 0xffffffffffffffff gives -1.
    out = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
    return true;
}

// The walk over one file's YAML.
class Loader {
public:
    Loader(const std::string& path, const std::vector<std::string>& folders,
           std::map<std::string, std::shared_ptr<FormatFile>>& loaded, int depth)
        : Path(path), Folders(folders), Loaded(loaded), Depth(depth) {}

    std::shared_ptr<FormatFile> Load(std::string_view text);

private:
    const std::string& Path;
    const std::vector<std::string>& Folders;
    // Shared by the whole tree of imports and keyed by the path as it was put together, so one
    // file reached by two spellings of its path counts as two.
    std::map<std::string, std::shared_ptr<FormatFile>>& Loaded;
    int Depth;
    // Per file: an imported format has a Loader and a count of its own.
    long Visited = 0;
    std::shared_ptr<FormatFile> File;
    // meta/ks-opaque-types: a type the format does not define is another format's.
    bool OpaqueTypes = false;
    // The types that give meta/bit-endian themselves. BitLe is a plain bool and cannot tell a
    // written be from nothing written, so Resolve asks here before it inherits.
    std::set<const TypeDef*> BitOrderSet;
    // Each attribute's node, for the messages of the checks made once all is read.
    std::map<const Attribute*, std::pair<YAML::Node, std::string>> AttrNodes;
    std::map<const ParamDef*, std::pair<YAML::Node, std::string>> ParamNodes;

    // Does not return, which is why Bool and EndianWord may end with a call to it and no value.
    [[noreturn]] void Fail(const YAML::Node& node, const std::string& key, const std::string& reason) {
        const SourceMark at = MarkOf(node);
        throw Failure{{Path, at.Line, at.Column, key, reason}};
    }
    // Called when a node is reached, not once per node, so one repeated by aliases counts again
    // each time. Some count twice on the way down, as TypeOf and TypeName both visit a scalar.
    void Visit(const YAML::Node& node, const std::string& key) {
        if (++Visited > MaxNodesVisited)
            Fail(node, key, "the format has more than " + std::to_string(MaxNodesVisited) +
                                " nodes (aliases repeated too often?)");
    }
    std::string Scalar(const YAML::Node& node, const std::string& key, const char* expected) {
        Visit(node, key);
        if (!node.IsScalar())
            Fail(node, key, std::string("expected ") + expected);
        return node.Scalar();
    }
    bool Bool(const YAML::Node& node, const std::string& key) {
        const std::string s = Scalar(node, key, "true or false");
        if (s == "true")
            return true;
        if (s == "false")
            return false;
        Fail(node, key, "expected true or false, found \"" + s + "\"");
    }
    std::uint8_t Byte(const YAML::Node& node, const std::string& key) {
        std::int64_t v = 0;
        const std::string s = Scalar(node, key, "a byte value, 0 to 255");
        if (!ParseInteger(s, v) || v < 0 || v > 255)
            Fail(node, key, "expected a byte value, 0 to 255, found \"" + s + "\"");
        return static_cast<std::uint8_t>(v);
    }
    FormatExpr Expr(const YAML::Node& node, const std::string& key) {
        const std::string text = Scalar(node, key, "an expression");
        FormatExpr e;
        e.At = MarkOf(node);
        try {
            e.Expr = Parse(text);
        } catch (const SyntaxError& error) {
            // A quoted scalar starts one column before its text.
            const int quote = node.Tag() == "!" ? 1 : 0;
            // With a quoted scalar at column 10 and the parser's error at column 3, the message
            // points at 10 + 1 + 3 - 1 = 13. The line stays that of the scalar's start.
            throw Failure{{Path, e.At.Line, e.At.Column + quote + static_cast<int>(error.Column()) - 1,
                           key, "expected an expression: " + error.Reason()}};
        }
        return e;
    }
    // A written name cannot begin with an underscore, so the names like "_unnamed0" that Attr
    // gives to fields without an id cannot clash with one.
    static bool IsIdentifier(const std::string& s) {
        if (s.empty() || !std::islower(static_cast<unsigned char>(s[0])))
            return false;
        for (char c : s)
            if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '_')
                return false;
        return true;
    }
    std::string Identifier(const YAML::Node& node, const std::string& key) {
        const std::string s = Scalar(node, key, "an identifier");
        if (!IsIdentifier(s))
            Fail(node, key, "expected an identifier (a-z, then a-z, 0-9, _), found \"" + s + "\"");
        return s;
    }
    static bool Ignored(const std::string& key) {
        return key == "doc" || key == "doc-ref" || (!key.empty() && key[0] == '-');
    }
    // Calls f with each key's text, its node for messages about the key, and the value's node.
    // Entries come as the file has them, so a caller must not count on one key coming before
    // another.
    template <typename F> void EachEntry(const YAML::Node& map, const std::string& key, F f) {
        Visit(map, key);
        if (!map.IsMap())
            Fail(map, key, "expected a map");
        for (const auto& kv : map) {
            Visit(kv.first, key);
            if (!kv.first.IsScalar())
                Fail(kv.first, key, "expected a key");
            f(kv.first.Scalar(), kv.first, kv.second);
        }
    }
    Endian EndianWord(const YAML::Node& node, const std::string& key) {
        const std::string s = Scalar(node, key, "le or be");
        if (s == "le")
            return Endian::Le;
        if (s == "be")
            return Endian::Be;
        Fail(node, key, "expected le or be, found \"" + s + "\"");
    }
    void Meta(const YAML::Node& meta, TypeDef& type, bool root, const std::string& key);
    void Imports(const YAML::Node& list, const std::string& key);
    // The format in the file found, loaded once however often it is imported.
    std::shared_ptr<FormatFile> Import(const std::string& found, const std::string& name, const YAML::Node& item,
                                       const std::string& key);
    const TypeDef* OpaqueType(const std::string& name, const YAML::Node& node, const std::string& key);
    void Type(const YAML::Node& node, TypeDef& type, bool root, const std::string& key);
    void Attr(const YAML::Node& node, Attribute& a, bool instance, const std::string& key);
    TypeSpec TypeName(const YAML::Node& node, const std::string& key);
    TypeSpec TypeOf(const YAML::Node& node, const std::string& key);
    void Enum(const YAML::Node& node, EnumType& e, const std::string& key);
    void Contents(const YAML::Node& node, std::vector<std::uint8_t>& out, const std::string& key);
    void Valid(const YAML::Node& node, ValidSpec& v, const std::string& key);
    void Process(const YAML::Node& node, Attribute& a, const std::string& key);
    void Params(const YAML::Node& node, TypeDef& type, const std::string& key);
    void Resolve(TypeDef& type);
    void ResolveType(TypeSpec& type, const TypeDef& in, const Attribute& a);
    void ResolveAttr(Attribute& a, TypeDef& in);
};

// The arguments of "name(a, b)" split at the commas that are outside brackets and quotes.
std::vector<std::string> SplitArgs(const std::string& text, bool& ok) {
    std::vector<std::string> parts;
    std::string current;
    int depth = 0;
    char quote = 0;
    ok = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            current += c;
            // Within double quotes a backslash takes the next character along, so an escaped quote
            // does not end the string. Within single quotes it is an ordinary character.
            if (c == '\\' && quote == '"' && i + 1 < text.size())
                current += text[++i];
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '(' || c == '[')
            ++depth;
        else if (c == ')' || c == ']')
            --depth;
        // Splits "a, f(b, c)" into "a" and " f(b, c)": the second comma is met at depth 1 and
        // stays.
        if (c == ',' && depth == 0) {
            parts.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    if (quote || depth != 0)
        ok = false;
    // Empty text gives no parts, so "name()" has no arguments, while a trailing comma leaves an
    // empty last part.
    if (!current.empty() || !parts.empty())
        parts.push_back(current);
    return parts;
}

// A built-in type name: u1..u8, s1..s8 (le/be), f4/f8 (le/be), b1..b64 (le/be), str, strz.
bool BuiltIn(const std::string& name, TypeSpec& t) {
    auto suffix = [&](std::size_t at) {
        const std::string rest = name.substr(at);
        if (rest.empty())
            return true;
        if (rest == "le" || rest == "be") {
            t.Order = rest == "le" ? Endian::Le : Endian::Be;
            return true;
        }
        return false;
    };
    if (name == "str" || name == "strz") {
        t.Kind = TypeKind::Str;
        t.Zero = name == "strz";
        return true;
    }
    if (name.size() < 2)
        return false;
    const char c = name[0];
    if ((c == 'u' || c == 's' || c == 'f') && std::isdigit(static_cast<unsigned char>(name[1]))) {
        const int w = name[1] - '0';
        const bool ok = c == 'f' ? (w == 4 || w == 8) : (w == 1 || w == 2 || w == 4 || w == 8);
        // One byte has no order, so "u1le" is not built in and TypeName goes on to read it as a
        // user type's name.
        if (!ok || !suffix(2) || (w == 1 && t.Order != Endian::Unset))
            return false;
        t.Kind = c == 'f' ? TypeKind::Float : TypeKind::Int;
        t.Width = w;
        t.Signed = c == 's';
        return true;
    }
    if (c == 'b' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        std::size_t at = 1;
        int w = 0;
        // Stops once w passes 64, so a long run of digits cannot overflow: "b1000" ends with w =
        // 100 and is refused below, "b12le" with w = 12 and at = 3.
        while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])) && w <= 64)
            w = w * 10 + (name[at++] - '0');
        if (w < 1 || w > 64 || !suffix(at))
            return false;
        t.Kind = TypeKind::Bits;
        t.Width = w;
        return true;
    }
    return false;
}

// Reads a type written as one scalar: a built-in, or a user type with optional arguments, as
// "a::b(x, 1)". Built-in names go first, so a user type cannot take one over. A user type is just
// named here; ResolveType finds it once the whole file has been read.
TypeSpec Loader::TypeName(const YAML::Node& node, const std::string& key) {
    std::string text = Scalar(node, key, "a type name");
    // A type with long arguments may be written over several lines.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    TypeSpec t;
    if (BuiltIn(text, t))
        return t;
    std::string name = text;
    const std::size_t open = text.find('(');
    if (open != std::string::npos) {
        // The arguments must run to the end of the text. With "p(1, 2)" open is 1, the name is "p"
        // and the substr below takes 7 - 1 - 2 = 4 characters, "1, 2".
        if (text.back() != ')')
            Fail(node, key, "expected a type name with its arguments in parentheses, found \"" + text + "\"");
        name = text.substr(0, open);
        bool ok = true;
        const std::vector<std::string> args = SplitArgs(text.substr(open + 1, text.size() - open - 2), ok);
        if (!ok)
            Fail(node, key, "unbalanced brackets or quotes in the arguments of \"" + text + "\"");
        for (const std::string& arg : args) {
            FormatExpr e;
            e.At = MarkOf(node);
            try {
                e.Expr = Parse(arg);
            } catch (const SyntaxError& error) {
                Fail(node, key, "expected an expression in the arguments of \"" + text + "\": " + error.Reason());
            }
            t.Args.push_back(std::move(e));
        }
    }
    // a::b::c, each part an identifier.
    std::size_t at = 0;
    // "a::" leaves an empty last part and "a:b" a part with a colon in it; IsIdentifier refuses
    // both.
    while (true) {
        const std::size_t sep = name.find("::", at);
        const std::string part = name.substr(at, sep == std::string::npos ? std::string::npos : sep - at);
        if (!IsIdentifier(part))
            Fail(node, key, "expected a type name (u1-u8, s1-s8, f4, f8, bN, str, strz or a user type), found \"" + text + "\"");
        if (sep == std::string::npos)
            break;
        at = sep + 2;
    }
    t.Kind = TypeKind::User;
    t.Name = name;
    return t;
}

// A type is either a name or a switch. The cases' types go through TypeName, not back through
// here, so a switch cannot hold another switch; the look for strings in ResolveAttr counts on
// that.
TypeSpec Loader::TypeOf(const YAML::Node& node, const std::string& key) {
    Visit(node, key);
    if (node.IsScalar())
        return TypeName(node, key);
    if (!node.IsMap())
        Fail(node, key, "expected a type name or a map of switch-on and cases");
    TypeSpec t;
    t.Kind = TypeKind::Switch;
    bool on = false, cases = false;
    EachEntry(node, key, [&](const std::string& k, const YAML::Node& kn, const YAML::Node& v) {
        if (k == "switch-on") {
            t.SwitchOn = Expr(v, key + "/switch-on");
            on = true;
        } else if (k == "cases") {
            cases = true;
            EachEntry(v, key + "/cases", [&](const std::string& c, const YAML::Node& cn, const YAML::Node& tv) {
                FormatExpr e = Expr(cn, key + "/cases/" + c);
                t.Cases.push_back({std::move(e), TypeName(tv, key + "/cases/" + c)});
            });
        } else if (!Ignored(k)) {
            Fail(kn, key + "/" + k, "unknown key; expected switch-on or cases");
        }
    });
    if (!on || !cases)
        Fail(node, key, on ? "expected cases beside switch-on" : "expected switch-on beside cases");
    return t;
}

// Appends the bytes of one scalar, or of a list's items in turn: [0x89, PNG] gives the four bytes
// 89 50 4e 47.
void Loader::Contents(const YAML::Node& node, std::vector<std::uint8_t>& out, const std::string& key) {
    Visit(node, key);
    auto one = [&](const YAML::Node& n) {
        const std::string s = Scalar(n, key, "a string, a byte or a list of them");
        std::int64_t v = 0;
        // yaml-cpp tags a quoted scalar "!", and quotes make it text: a plain 0x41 is one byte,
        // the same in quotes four.
        if (n.Tag() != "!" && ParseInteger(s, v)) {
            if (v < 0 || v > 255)
                Fail(n, key, "expected a byte value, 0 to 255, found \"" + s + "\"");
            out.push_back(static_cast<std::uint8_t>(v));
        } else {
            out.insert(out.end(), s.begin(), s.end());
        }
    };
    if (node.IsSequence()) {
        for (const auto& n : node)
            one(n);
    } else {
        one(node);
    }
}

void Loader::Valid(const YAML::Node& node, ValidSpec& v, const std::string& key) {
    Visit(node, key);
    if (node.IsScalar()) {
        v.Eq = Expr(node, key);
        return;
    }
    EachEntry(node, key, [&](const std::string& k, const YAML::Node& kn, const YAML::Node& val) {
        const std::string at = key + "/" + k;
        if (k == "eq")
            v.Eq = Expr(val, at);
        else if (k == "min")
            v.Min = Expr(val, at);
        else if (k == "max")
            v.Max = Expr(val, at);
        else if (k == "expr")
            v.Expr = Expr(val, at);
        else if (k == "in-enum")
            v.InEnum = Bool(val, at);
        else if (k == "any-of") {
            Visit(val, at);
            if (!val.IsSequence())
                Fail(val, at, "expected a list of expressions");
            for (const auto& e : val)
                v.AnyOf.push_back(Expr(e, at));
        } else if (!Ignored(k))
            Fail(kn, at, "unknown key; expected eq, min, max, any-of, in-enum or expr");
    });
}

// Reads the process key into a kind and, for the kinds other than zlib, an argument expression.
// zlib must stand without parentheses, the other three must have them.
void Loader::Process(const YAML::Node& node, Attribute& a, const std::string& key) {
    const std::string s = Scalar(node, key, "xor(KEY), rol(N), ror(N) or zlib");
    const std::size_t open = s.find('(');
    const std::string name = s.substr(0, open);
    if (name == "zlib" && open == std::string::npos) {
        a.Process = ProcessKind::Zlib;
        return;
    }
    if (open == std::string::npos || s.back() != ')' || (name != "xor" && name != "rol" && name != "ror"))
        Fail(node, key, "expected xor(KEY), rol(N), ror(N) or zlib, found \"" + s + "\"");
    a.Process = name == "xor" ? ProcessKind::Xor : name == "rol" ? ProcessKind::Rol : ProcessKind::Ror;
    FormatExpr e;
    e.At = MarkOf(node);
    try {
        // For "xor(0x5a)" open is 3 and the length 9 - 3 - 2 = 4, which takes "0x5a" without the
        // parentheses.
        e.Expr = Parse(s.substr(open + 1, s.size() - open - 2));
    } catch (const SyntaxError& error) {
        Fail(node, key, "expected an expression in \"" + s + "\": " + error.Reason());
    }
    a.ProcessArg = std::move(e);
}

// Fills one seq field or one instance. The keys may come in any order, so the loop just collects
// them, and the rules that tie keys together are checked after it. The key of a seq field ends in
// its index, which names a field without an id: seq/3 becomes "_unnamed3".
void Loader::Attr(const YAML::Node& node, Attribute& a, bool instance, const std::string& key) {
    a.At = MarkOf(node);
    a.IsInstance = instance;
    bool hasType = false;
    // Held as nodes until RepeatKind is known, since repeat may be written after them; whichever
    // applies ends up in the one RepeatExpr.
    std::optional<YAML::Node> repeatExpr, repeatUntil;
    EachEntry(node, key, [&](const std::string& k, const YAML::Node& kn, const YAML::Node& v) {
        const std::string at = key + "/" + k;
        if (k == "id" && !instance)
            a.Id = Identifier(v, at);
        else if (k == "type") {
            a.Type = TypeOf(v, at);
            hasType = true;
        } else if (k == "size")
            a.Size = Expr(v, at);
        else if (k == "size-eos")
            a.SizeEos = Bool(v, at);
        else if (k == "terminator")
            a.Terminator = Byte(v, at);
        else if (k == "consume")
            a.Consume = Bool(v, at);
        else if (k == "include")
            a.Include = Bool(v, at);
        else if (k == "eos-error")
            a.EosError = Bool(v, at);
        else if (k == "pad-right")
            a.PadRight = Byte(v, at);
        else if (k == "contents") {
            // Made present first, so contents that come out empty still count as contents in the
            // checks below.
            a.Contents.emplace();
            Contents(v, *a.Contents, at);
        } else if (k == "encoding")
            a.Encoding = Scalar(v, at, "an encoding name");
        else if (k == "repeat") {
            const std::string r = Scalar(v, at, "eos, expr or until");
            if (r == "eos")
                a.RepeatKind = Repeat::Eos;
            else if (r == "expr")
                a.RepeatKind = Repeat::Expr;
            else if (r == "until")
                a.RepeatKind = Repeat::Until;
            else
                Fail(v, at, "expected eos, expr or until, found \"" + r + "\"");
        } else if (k == "repeat-expr")
            repeatExpr = v;
        else if (k == "repeat-until")
            repeatUntil = v;
        else if (k == "if")
            a.If = Expr(v, at);
        else if (k == "process")
            Process(v, a, at);
        else if (k == "enum")
            a.EnumName = Scalar(v, at, "an enum name");
        else if (k == "valid")
            Valid(v, a.Valid, at);
        else if (k == "parent")
            a.ParentOverride = Expr(v, at);
        else if (instance && k == "pos")
            a.Pos = Expr(v, at);
        else if (instance && k == "io")
            a.Io = Expr(v, at);
        else if (instance && k == "value")
            a.Value = Expr(v, at);
        else if (!Ignored(k))
            Fail(kn, at, "unknown key");
    });
    // A seq field may go unnamed: it is read, and named by its place.
    if (!instance && a.Id.empty())
        a.Id = "_unnamed" + key.substr(key.rfind('/') + 1);
    if (a.RepeatKind == Repeat::Expr) {
        if (!repeatExpr)
            Fail(node, key, "expected repeat-expr beside repeat: expr");
        a.RepeatExpr = Expr(*repeatExpr, key + "/repeat-expr");
    } else if (a.RepeatKind == Repeat::Until) {
        if (!repeatUntil)
            Fail(node, key, "expected repeat-until beside repeat: until");
        a.RepeatExpr = Expr(*repeatUntil, key + "/repeat-until");
    } else if (repeatExpr || repeatUntil) {
        Fail(repeatExpr ? *repeatExpr : *repeatUntil, key, "repeat-expr and repeat-until need a repeat of expr or until");
    }
    if (a.Contents) {
        if (hasType)
            Fail(node, key, "contents takes no type");
        a.Type.Kind = TypeKind::Raw;
    }
    if (a.Value && (hasType || a.Size || a.Contents || a.Pos))
        Fail(node, key, "a value instance reads nothing: it takes no type, size, contents or pos");
    // A plain str has no length of its own, so another key must say where it ends. strz is let
    // through because its terminator is filled in just below, as zero unless the field names
    // another.
    if (a.Type.Kind == TypeKind::Str && !a.Type.Zero && !a.Size && !a.SizeEos && !a.Terminator)
        Fail(node, key, "a str needs size, size-eos or terminator");
    if (a.Type.Kind == TypeKind::Str && a.Type.Zero && !a.Terminator)
        a.Terminator = 0;
    // A field with no type is still Raw here, the default Kind, so this also catches one in which
    // nothing says what to read. Contents bring their own length, and a value instance reads
    // nothing.
    if (a.Type.Kind == TypeKind::Raw && !a.Contents && !a.Value && !a.Size && !a.SizeEos && !a.Terminator)
        Fail(node, key, "expected a type, contents, size, size-eos or terminator");
    if (a.Size && a.SizeEos)
        Fail(node, key, "size and size-eos exclude each other");
}

// Fills both maps of an enum in one walk, value to id and id to value. An entry's value is an id,
// or a map with an id in it whose other keys are passed over.
void Loader::Enum(const YAML::Node& node, EnumType& e, const std::string& key) {
    EachEntry(node, key, [&](const std::string& k, const YAML::Node& kn, const YAML::Node& v) {
        std::int64_t value = 0;
        if (!ParseInteger(k, value))
            Fail(kn, key + "/" + k, "expected an integer key");
        std::string id;
        Visit(v, key);
        if (v.IsMap()) {
            bool found = false;
            EachEntry(v, key + "/" + k, [&](const std::string& mk, const YAML::Node&, const YAML::Node& mv) {
                if (mk == "id") {
                    id = Identifier(mv, key + "/" + k + "/id");
                    found = true;
                }
            });
            if (!found)
                Fail(v, key + "/" + k, "expected an id");
        } else {
            id = Identifier(v, key + "/" + k);
        }
        // emplace keeps the first entry: with 1: a and 0x1: b, Names has a for 1, while Values has
        // both a and b as 1.
        e.Names.emplace(value, id);
        e.Values.emplace(id, value);
    });
}

// A param's type is kept as its text in Type.Name, with Kind left at Raw, and is looked up neither
// here nor in Resolve. Its enum is looked up, in Resolve.
void Loader::Params(const YAML::Node& node, TypeDef& type, const std::string& key) {
    Visit(node, key);
    if (!node.IsSequence())
        Fail(node, key, "expected a list of params");
    int i = 0;
    for (const auto& p : node) {
        const std::string at = key + "/" + std::to_string(i++);
        ParamDef param;
        EachEntry(p, at, [&](const std::string& k, const YAML::Node& kn, const YAML::Node& v) {
            if (k == "id")
                param.Id = Identifier(v, at + "/id");
            else if (k == "type")
                param.Type.Name = Scalar(v, at + "/type", "a type name");
            else if (k == "enum")
                param.EnumName = Scalar(v, at + "/enum", "an enum name");
            else if (!Ignored(k))
                Fail(kn, at + "/" + k, "unknown key; expected id, type or enum");
        });
        if (param.Id.empty())
            Fail(p, at, "expected an id");
        type.Params.push_back(std::move(param));
        ParamNodes[&type.Params.back()] = {p, at};
    }
}

// Runs while Meta is being read, so an imported format, unless it is one already being loaded, is
// complete before the rest of this file is walked.
void Loader::Imports(const YAML::Node& list, const std::string& key) {
    Visit(list, key);
    if (!list.IsSequence())
        Fail(list, key, "expected a list of imports");
    for (const auto& item : list) {
        const std::string name = Scalar(item, key, "an import name");
        std::string found;
        // A leading slash means the format folders, not the root of the disk. Another name is
        // taken from the importing file's folder: "b" in /f/a.ksy gives /f/b.ksy, and whether that
        // file exists shows when Import reads it.
        if (!name.empty() && name[0] == '/') {
            found = FindImport(name.substr(1) + ".ksy", Folders);
        } else {
            const std::size_t slash = Path.rfind('/');
            const std::string dir = slash == std::string::npos ? "" : Path.substr(0, slash + 1);
            found = dir + name + ".ksy";
        }
        if (found.empty())
            Fail(item, key, "cannot find the import \"" + name + "\" in the format folders");
        File->Imports.push_back(Import(found, name, item, key));
    }
}

std::shared_ptr<FormatFile> Loader::Import(const std::string& found, const std::string& name, const YAML::Node& item,
                                           const std::string& key) {
    // If a.ksy imports "./a", that is itself, the path is new each time, ./a.ksy and then
    // ././a.ksy, so Loaded does not stop the loop and the depth must.
    if (Depth >= MaxImportDepth)
        Fail(item, key, "imports nest deeper than " + std::to_string(MaxImportDepth));
    // Finds files still being loaded as well, since Load enters them before its walk; that is what
    // ends a loop of formats that import each other.
    const auto known = Loaded.find(found);
    if (known != Loaded.end())
        return known->second;
    LoadError error;
    std::string text;
    if (!ReadFormatFile(found, text, error)) {
        // A file that cannot be read is reported at the import in this file; an error found inside
        // it carries that file's own path and position instead.
        const SourceMark at = MarkOf(item);
        throw Failure{{Path, at.Line, at.Column, key, "cannot import \"" + name + "\": " + error.Reason}};
    }
    Loader inner(found, Folders, Loaded, Depth + 1);
    return inner.Load(text);
}

// A type the format leaves to the program that reads it: for an interpreter, the format of
// that id beside the format, as a relative import would be, or in the format folders.
const TypeDef* Loader::OpaqueType(const std::string& name, const YAML::Node& node, const std::string& key) {
    const std::size_t slash = Path.rfind('/');
    std::string found = (slash == std::string::npos ? "" : Path.substr(0, slash + 1)) + name + ".ksy";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(found, ec))
        found = FindImport(name + ".ksy", Folders);
    if (found.empty())
        Fail(node, key, "unknown type \"" + name + "\", and no format " + name +
                            ".ksy beside the format or in the format folders");
    const auto format = Import(found, name, node, key);
    // FindPath knows a root by its id, so later lookups of the name depend on the two agreeing.
    // The check also keeps a file that merely has the right name from standing in for the type.
    if (format->Id != name)
        Fail(node, key, "the opaque type \"" + name + "\" is " + found + ", whose meta/id is \"" + format->Id + "\"");
    // As an import the format stays alive as long as this one, which points into it through
    // Resolved, and the next field with this type finds it through LookUpType without coming here.
    File->Imports.push_back(format);
    return &format->Root;
}

// Takes the keys the loader knows and passes over the rest. Some count for the root alone: a
// nested type's id is checked as an identifier but does not rename the type, whose name is its key
// in types.
void Loader::Meta(const YAML::Node& meta, TypeDef& type, bool root, const std::string& key) {
    EachEntry(meta, key, [&](const std::string& k, const YAML::Node&, const YAML::Node& v) {
        const std::string at = key + "/" + k;
        if (k == "id") {
            const std::string id = Identifier(v, at);
            if (root) {
                File->Id = id;
                type.Name = id;
            }
        } else if (k == "title" && root)
            File->Title = Scalar(v, at, "a title");
        else if (k == "file-extension" && root) {
            Visit(v, at);
            if (v.IsSequence()) {
                for (const auto& e : v)
                    File->Extensions.push_back(Scalar(e, at, "an extension"));
            } else {
                File->Extensions.push_back(Scalar(v, at, "an extension or a list of them"));
            }
        } else if (k == "endian") {
            Visit(v, at);
            if (v.IsScalar()) {
                type.Order = EndianWord(v, at);
                // Leaves the lambda, not Meta: the walk goes on with the next key.
                return;
            }
            EndianSwitch sw;
            bool on = false;
            EachEntry(v, at, [&](const std::string& ek, const YAML::Node& ekn, const YAML::Node& ev) {
                if (ek == "switch-on") {
                    sw.On = Expr(ev, at + "/switch-on");
                    on = true;
                } else if (ek == "cases") {
                    EachEntry(ev, at + "/cases", [&](const std::string& c, const YAML::Node& cn, const YAML::Node& cv) {
                        FormatExpr e = Expr(cn, at + "/cases/" + c);
                        sw.Cases.emplace_back(std::move(e), EndianWord(cv, at + "/cases/" + c));
                    });
                } else if (!Ignored(ek)) {
                    Fail(ekn, at + "/" + ek, "unknown key; expected switch-on or cases");
                }
            });
            if (!on)
                Fail(v, at, "expected le, be or a map of switch-on and cases");
            // The switch does not set Order, since the order depends on the object being read;
            // ResolveAttr accepts the switch in its place.
            type.OrderSwitch = std::move(sw);
        } else if (k == "bit-endian") {
            type.BitLe = EndianWord(v, at) == Endian::Le;
            BitOrderSet.insert(&type);
        } else if (k == "encoding")
            type.Encoding = Scalar(v, at, "an encoding name");
        else if (k == "imports" && root)
            Imports(v, at);
        else if (k == "ks-opaque-types" && root)
            OpaqueTypes = Bool(v, at);
        // Every other key of meta (ks-version, license, xref, application, ...) says
        // something about the format and nothing about how to read it.
    });
}

// Fills one type and, by recursion, the types inside it. Keys come in any order, so the names of
// types and enums are not looked up here but in Resolve, when the whole tree stands. The argument
// key is the node's path within the file, empty for the root, and prefix adds the slash where one
// is needed.
void Loader::Type(const YAML::Node& node, TypeDef& type, bool root, const std::string& key) {
    type.At = MarkOf(node);
    type.File = File.get();
    const std::string prefix = key.empty() ? "" : key + "/";
    EachEntry(node, key.empty() ? "/" : key, [&](const std::string& k, const YAML::Node& kn, const YAML::Node& v) {
        const std::string at = prefix + k;
        if (k == "meta")
            Meta(v, type, root, at);
        else if (k == "params")
            Params(v, type, at);
        else if (k == "seq") {
            Visit(v, at);
            if (!v.IsSequence())
                Fail(v, at, "expected a list of fields");
            // Attr fills the element in place, and AttrNodes later goes by its address; with the
            // room reserved the elements do not move as the list grows.
            type.Seq.reserve(v.size());
            int i = 0;
            for (const auto& f : v) {
                const std::string fat = at + "/" + std::to_string(i++);
                type.Seq.emplace_back();
                Attr(f, type.Seq.back(), false, fat);
            }
        } else if (k == "instances") {
            Visit(v, at);
            if (!v.IsMap())
                Fail(v, at, "expected a map of instances");
            type.Instances.reserve(v.size());
            EachEntry(v, at, [&](const std::string& id, const YAML::Node& idn, const YAML::Node& iv) {
                if (!IsIdentifier(id))
                    Fail(idn, at + "/" + id, "expected an identifier (a-z, then a-z, 0-9, _)");
                type.Instances.emplace_back();
                Attribute& a = type.Instances.back();
                a.Id = id;
                Attr(iv, a, true, at + "/" + id);
            });
        } else if (k == "types") {
            EachEntry(v, at, [&](const std::string& id, const YAML::Node& idn, const YAML::Node& tv) {
                if (!IsIdentifier(id))
                    Fail(idn, at + "/" + id, "expected an identifier (a-z, then a-z, 0-9, _)");
                auto sub = std::make_unique<TypeDef>();
                sub->Name = id;
                // Set before the recursion. The sub type lives on the heap, so moving the
                // unique_ptr into Types leaves its address, and the Parent links of the types
                // below it, valid.
                sub->Parent = &type;
                Type(tv, *sub, false, at + "/" + id);
                type.Types[id] = std::move(sub);
            });
        } else if (k == "enums") {
            EachEntry(v, at, [&](const std::string& id, const YAML::Node& idn, const YAML::Node& ev) {
                if (!IsIdentifier(id))
                    Fail(idn, at + "/" + id, "expected an identifier (a-z, then a-z, 0-9, _)");
                auto e = std::make_unique<EnumType>();
                e->Name = id;
                Enum(ev, *e, at + "/" + id);
                type.Enums[id] = std::move(e);
            });
        } else if (!Ignored(k)) {
            Fail(kn, at, root ? "unknown key; expected meta, seq, types, enums, instances or params"
                              : "unknown key; expected seq, types, enums, instances, params or meta");
        }
    });
    // Two fields of one name: the second could never be reached by its name.
    std::set<std::string> ids;
    for (const auto* list : {&type.Seq, &type.Instances})
        for (const Attribute& a : *list)
            if (!ids.insert(a.Id).second)
                Fail(node, key, "the name \"" + a.Id + "\" is used twice");
    if (root && File->Id.empty())
        Fail(node, "meta/id", "expected meta/id, the format's name");
    // AttrNodes is filled here, once the vectors have stopped moving.
    for (std::size_t i = 0; i < type.Seq.size(); ++i)
        AttrNodes[&type.Seq[i]] = {node["seq"][i], prefix + "seq/" + std::to_string(i)};
    for (Attribute& a : type.Instances)
        AttrNodes[&a] = {node["instances"][a.Id], prefix + "instances/" + a.Id};
}

// Links a user type to its definition and checks the number of arguments, not their types; a
// switch does the same for each case, and other kinds need nothing. The Attribute is the field the
// type belongs to, whose node gives the place for messages.
void Loader::ResolveType(TypeSpec& type, const TypeDef& in, const Attribute& a) {
    const auto& [attrNode, key] = AttrNodes[&a];
    const YAML::Node node = attrNode["type"] ? attrNode["type"] : attrNode;
    if (type.Kind == TypeKind::Switch) {
        for (auto& [value, t] : type.Cases)
            ResolveType(t, in, a);
        return;
    }
    if (type.Kind != TypeKind::User)
        return;
    type.Resolved = in.LookUpType(type.Name);
    // A name with scopes is not tried as opaque, since the name has to serve as a file name and as
    // that format's id.
    if (!type.Resolved && OpaqueTypes && type.Name.find(':') == std::string::npos)
        type.Resolved = OpaqueType(type.Name, node, key + "/type");
    if (!type.Resolved)
        Fail(node, key + "/type", "unknown type \"" + type.Name + "\"");
    const std::size_t want = type.Resolved->Params.size();
    if (type.Args.size() != want)
        Fail(node, key + "/type", "the type \"" + type.Name + "\" takes " + std::to_string(want) +
                                      " arguments, not " + std::to_string(type.Args.size()));
}

// True for a number of more than one byte with no order of its own: u2 and f4, but not u1 or u2le,
// nor Bits and Str. One such case is enough for a switch.
bool NeedsByteOrder(const TypeSpec& type) {
    if (type.Kind == TypeKind::Switch) {
        for (const auto& c : type.Cases)
            if (NeedsByteOrder(c.Type))
                return true;
        return false;
    }
    return (type.Kind == TypeKind::Int && type.Width > 1 && type.Order == Endian::Unset) ||
           (type.Kind == TypeKind::Float && type.Order == Endian::Unset);
}

// Works on what the enclosing type has already inherited, so Resolve must have settled its order
// and encoding first. It links the field's type and enum and gives a string without an encoding
// the one of its type.
void Loader::ResolveAttr(Attribute& a, TypeDef& in) {
    const auto& [node, key] = AttrNodes[&a];
    ResolveType(a.Type, in, a);
    if (!a.EnumName.empty()) {
        a.Enum = in.LookUpEnum(a.EnumName);
        if (!a.Enum)
            Fail(node, key + "/enum", "unknown enum \"" + a.EnumName + "\"");
    }
    if (a.Valid.InEnum && !a.Enum)
        Fail(node, key + "/valid", "in-enum needs an enum on the field");
    // Any one of the three will do: a fixed order, a switch, or an order taken at run time from
    // the holding object.
    if (NeedsByteOrder(a.Type) && in.Order == Endian::Unset && !in.OrderSwitch && !in.OrderFromParent)
        Fail(node, key + "/type", "the byte order is not known: give the type a le or be suffix, or the format meta/endian");
    auto hasStr = [](const TypeSpec& t) {
        if (t.Kind == TypeKind::Str)
            return true;
        for (const auto& c : t.Cases)
            if (c.Type.Kind == TypeKind::Str)
                return true;
        return false;
    };
    if (a.Encoding.empty() && hasStr(a.Type)) {
        if (in.Encoding.empty())
            Fail(node, key, "a str needs an encoding, here or in meta/encoding");
        a.Encoding = in.Encoding;
    }
}

// Goes from the outside in: a type first takes what it lacks from its parent, then its fields are
// resolved with the result, and the nested types come last, so that they inherit values already
// settled. Taken earlier, they would inherit the gaps.
void Loader::Resolve(TypeDef& type) {
    if (const TypeDef* up = type.Parent) {
        if (type.Encoding.empty())
            type.Encoding = up->Encoding;
        if (!BitOrderSet.count(&type))
            type.BitLe = up->BitLe;
        // A type with an order or a switch of its own inherits neither. If the root switches, a
        // type below it gets Order Unset and OrderFromParent true, and a type below that gets the
        // same through up->OrderFromParent.
        if (type.Order == Endian::Unset && !type.OrderSwitch) {
            type.Order = up->Order;
            type.OrderFromParent = up->OrderSwitch.has_value() || up->OrderFromParent;
        }
    }
    for (ParamDef& p : type.Params) {
        if (!p.EnumName.empty()) {
            p.Enum = type.LookUpEnum(p.EnumName);
            if (!p.Enum) {
                const auto& [node, key] = ParamNodes[&p];
                Fail(node, key + "/enum", "unknown enum \"" + p.EnumName + "\"");
            }
        }
    }
    for (auto* list : {&type.Seq, &type.Instances})
        for (Attribute& a : *list)
            ResolveAttr(a, type);
    for (auto& [name, sub] : type.Types)
        Resolve(*sub);
}

std::shared_ptr<FormatFile> Loader::Load(std::string_view text) {
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& e) {
        const YAML::Mark m = e.mark;
        throw Failure{{Path, m.is_null() ? 0 : m.line + 1, m.is_null() ? 0 : m.column + 1, "",
                       "not YAML: " + e.msg}};
    }
    if (!root.IsMap())
        Fail(root, "", "expected a map of meta, seq, types, enums and instances");
    File = std::make_shared<FormatFile>();
    File->Path = Path;
    // Entered before the walk, so that an import leading back here finds this file instead of
    // loading it again. Such an import gets a FormatFile that is still being filled.
    Loaded[Path] = File;
    // Types may be used above the place that defines them, so names are resolved when the walk is
    // over.
    Type(root, File->Root, true, "");
    Resolve(File->Root);
    return File;
}

} // namespace

// Gives for example "a.ksy:3:5: seq/0/type: reason". The position is left out when Line is 0, and
// the key when it is empty.
std::string LoadError::Message() const {
    std::string m = File;
    if (Line > 0) {
        m += ':';
        m += std::to_string(Line);
        m += ':';
        m += std::to_string(Column);
    }
    m += ": ";
    if (!Key.empty())
        m += Key + ": ";
    return m + Reason;
}

// Loads text already in memory; path serves in messages and as the base of relative imports and is
// not itself read here. On failure the result is null and error is filled; on success error is not
// touched.
std::shared_ptr<const FormatFile> LoadFormatText(std::string_view text, const std::string& path,
                                                 const std::vector<std::string>& importFolders,
                                                 LoadError& error) {
    // Lives for this one load; afterwards the formats are held by the Imports lists and the
    // pointer returned.
    std::map<std::string, std::shared_ptr<FormatFile>> loaded;
    try {
        Loader loader(path, importFolders, loaded, 0);
        return loader.Load(text);
    } catch (const Failure& f) {
        error = f.Error;
    } catch (const YAML::Exception& e) {
        // What the walk did not foresee of a YAML document still says where.
        error = {path, e.mark.is_null() ? 0 : e.mark.line + 1, e.mark.is_null() ? 0 : e.mark.column + 1,
                 "", e.msg};
    }
    return nullptr;
}

std::shared_ptr<const FormatFile> LoadFormat(const std::string& path,
                                             const std::vector<std::string>& importFolders,
                                             LoadError& error) {
    std::string text;
    if (!ReadFormatFile(path, text, error))
        return nullptr;
    return LoadFormatText(text, path, importFolders, error);
}

} // namespace kaitai
