#pragma once
// A Kaitai Struct format as loaded from its .ksy file: the types, their fields and
// instances, the enums and what meta says. The interpreter reads files by it; nothing
// here reads a file.

#include "structure/Expr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kaitai {

struct FormatFile;
struct TypeDef;

// Where in a .ksy file something was written, 1-based; 0 when not known.
struct SourceMark {
    int Line = 0;
    int Column = 0;
};

// An expression of the format, parsed when the format is loaded, and where it was written.
struct FormatExpr {
    Expression Expr;
    SourceMark At;
    const std::string& Text() const { return Expr.Text(); }
};

enum class Endian : std::uint8_t { Unset, Le, Be };

// meta/endian as a switch: the cases are evaluated when an object of the type starts.
struct EndianSwitch {
    FormatExpr On;
    std::vector<std::pair<FormatExpr, Endian>> Cases; // a FormatExpr of "_" is the default
};

// What a field reads. Raw is bytes: the type of a field with no type, and of contents.
enum class TypeKind : std::uint8_t { Raw, Int, Float, Bits, Str, User, Switch };

struct SwitchCase;

struct TypeSpec {
    TypeKind Kind = TypeKind::Raw;
    int Width = 0;             // bytes of Int and Float, bits of Bits
    bool Signed = false;       // Int
    Endian Order = Endian::Unset; // Int/Float: a le/be suffix; Unset takes the type's
    bool Zero = false;         // Str: strz, terminated by a zero byte
    // User: the type's name as written ("a::b") and its arguments.
    std::string Name;
    std::vector<FormatExpr> Args;
    // Switch: the value switched on and one type per case; a key of "_" is the default.
    FormatExpr SwitchOn;
    std::vector<SwitchCase> Cases;
    // User, resolved after loading; for Switch, see Cases.
    const TypeDef* Resolved = nullptr;
};

struct SwitchCase {
    FormatExpr Key;
    TypeSpec Type;
};

enum class Repeat : std::uint8_t { None, Eos, Expr, Until };
enum class ProcessKind : std::uint8_t { None, Xor, Rol, Ror, Zlib };

struct EnumType;

struct ValidSpec {
    std::optional<FormatExpr> Eq, Min, Max, Expr;
    std::vector<FormatExpr> AnyOf;
    bool InEnum = false;
    bool Present() const { return Eq || Min || Max || Expr || !AnyOf.empty() || InEnum; }
};

// One entry of seq or instances.
struct Attribute {
    std::string Id;
    SourceMark At;
    TypeSpec Type;
    std::optional<FormatExpr> Size;
    bool SizeEos = false;
    std::optional<std::uint8_t> Terminator;
    bool Consume = true;
    bool Include = false;
    bool EosError = true;
    std::optional<std::uint8_t> PadRight;
    std::optional<std::vector<std::uint8_t>> Contents;
    std::string Encoding; // of Str; the type's meta/encoding when the field has none
    Repeat RepeatKind = Repeat::None;
    std::optional<FormatExpr> RepeatExpr; // the count, or the condition of until
    std::optional<FormatExpr> If;
    ProcessKind Process = ProcessKind::None;
    std::optional<FormatExpr> ProcessArg;
    std::string EnumName;
    const EnumType* Enum = nullptr; // resolved after loading
    ValidSpec Valid;
    // `parent`: what the object read sees as `_parent` (false: none); unset, the reader.
    std::optional<FormatExpr> ParentOverride;
    // Instances only.
    bool IsInstance = false;
    std::optional<FormatExpr> Pos;
    std::optional<FormatExpr> Io;
    std::optional<FormatExpr> Value; // a value instance: nothing is read
};

struct EnumType {
    std::string Name;
    std::map<std::int64_t, std::string> Names; // value to id
    std::map<std::string, std::int64_t> Values; // id to value
};

struct ParamDef {
    std::string Id;
    TypeSpec Type; // Kind Raw with Name "" is "any"
    std::string EnumName;
    const EnumType* Enum = nullptr;
};

struct TypeDef {
    std::string Name; // its id in its parent's types, or the format's meta/id for a root
    const TypeDef* Parent = nullptr; // the enclosing type; null for a format's root
    const FormatFile* File = nullptr;
    SourceMark At;
    // meta/endian of this type, or of the nearest enclosing type that gives one.
    Endian Order = Endian::Unset;
    std::optional<EndianSwitch> OrderSwitch;
    // The nearest enclosing type that gives an order chooses it at run time: an object of
    // this type reads in the order of the object that holds it.
    bool OrderFromParent = false;
    bool BitLe = false; // meta/bit-endian, inherited from the enclosing type when unset
    std::string Encoding; // meta/encoding, inherited likewise
    std::vector<ParamDef> Params;
    std::vector<Attribute> Seq;
    std::vector<Attribute> Instances;
    std::map<std::string, std::unique_ptr<TypeDef>> Types;
    std::map<std::string, std::unique_ptr<EnumType>> Enums;

    const Attribute* FindSeq(const std::string& id, int* index = nullptr) const;
    const Attribute* FindInstance(const std::string& id, int* index = nullptr) const;
    // A type or an enum by its scoped name as written inside this type: looked for in
    // this type, then in each enclosing type, then among the imported formats' roots.
    const TypeDef* LookUpType(const std::string& scoped) const;
    const EnumType* LookUpEnum(const std::string& scoped) const;
};

// One loaded .ksy file with the files it imports.
struct FormatFile {
    std::string Path;
    std::string Id;
    std::string Title;
    std::vector<std::string> Extensions;
    TypeDef Root;
    std::vector<std::shared_ptr<const FormatFile>> Imports;
};

} // namespace kaitai
