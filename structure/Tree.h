#pragma once
// The tree a parse builds: one small node per field, array element and error, in
// blocks; the children of a node are a range of ids in another, so a view can walk any
// node's children by index without the tree keeping a map per node. Large byte fields
// stay in the file: a node holds where they are, not a copy.

#include "structure/Blocks.h"
#include "structure/Format.h"
#include "structure/Stream.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kaitai {

using NodeId = std::uint32_t;
// Slot states of an object's fields and instances that hold no node.
inline constexpr NodeId NotRead = 0xFFFFFFFF; // not reached (yet, or ever: the parse stopped)
inline constexpr NodeId Skipped = 0xFFFFFFFE; // its `if` was false, or no switch case fit
inline constexpr NodeId Busy = 0xFFFFFFFD;    // an instance being evaluated
inline bool IsNode(NodeId id) { return id < Busy; }

enum class NodeKind : std::uint8_t {
    Int,     // Bits: the value; Signed says how to read it
    Float,   // Bits: the double's bits
    Bool,    // Bits: 0 or 1
    Enum,    // Bits: the integer; Attr->Enum names it
    Str,     // Bits: index in Tree::Strings
    Raw,     // Bits: index in Tree::Raws, where its bytes are
    Object,  // Bits: index in Tree::Objects
    List,    // Bits: index in Tree::Children of the count, which the elements follow
    Value,   // Bits: index in Tree::Values (a value instance)
    Error,   // Bits: index in Tree::Strings (the message)
};

// 48 bytes: a tree of millions of fields is mostly these. The size takes all 64 bits, as a
// field of a sparse file may be as large as the file.
struct Node {
    const Attribute* Attr = nullptr; // the field; an array's elements share it
    Long Start = 0;                  // the offset in the file of its first byte
    std::uint64_t Bits = 0;
    Long Size = 0;                   // the bytes it takes
    NodeKind Kind = NodeKind::Int;
    bool Signed : 1 = false;
    std::uint8_t Width : 7 = 0; // Int: the bytes of the type (a u8 is given as unsigned 64 bits)
    NodeId Parent = NotRead;         // the object or array node holding it
    std::uint32_t Index = 0;         // its slot in its object, or its index in its array
};
static_assert(sizeof(Node) == 48);

// Where the bytes of a byte field are: positions in a stream, not a copy.
struct RawField {
    Stream* Io = nullptr;
    Long Pos = 0;    // in Io
    Long Length = 0; // the value's bytes (a terminator or padding may take more)
};

// An object of a user type, as expressions see it (`_parent`, `_root`, `x.y`); 56 bytes,
// one for each object of a long array of records.
class Object {
public:
    const TypeDef* Type = nullptr;
    Object* Parent = nullptr;
    // What `_root` names: the root object of the format the type is written in; null for
    // an object of a type another format imported that is not that format's root.
    Object* Root = nullptr;
    Stream* Io = nullptr;
    std::size_t Slots = 0;   // its seq fields then its instances, from here in Tree::Children
    std::unique_ptr<const std::vector<Value>> Params; // null when it takes none
    NodeId Id = NotRead;     // its node
    bool Le = false;         // its byte order, as meta/endian chose it
    bool Done = false;       // its seq has been read, or stopped
};
static_assert(sizeof(Object) <= 56);

class Tree {
public:
    BlockStore<Node> Nodes;
    std::vector<NodeId> Children;
    BlockStore<Object> Objects;
    BlockStore<Stream> Streams;
    BlockStore<RawField> Raws;
    std::vector<std::string> Strings;
    std::deque<Value> Values;
    NodeId Root = NotRead;

    const Node& operator[](NodeId id) const { return Nodes[id]; }
    // The seq fields then the instances of an object node, or the elements of a list (an array);
    // a field's entry may be a slot state rather than a node.
    std::span<const NodeId> ChildrenOf(NodeId id) const;
    const Object& ObjectOf(NodeId id) const { return Objects[Nodes[id].Bits]; }
    // The name a view shows: the field's id, or "[i]" for an array element.
    std::string Name(NodeId id) const;
    // The path a user copies: "chunks[3].body.width".
    std::string Path(NodeId id) const;
    const std::string& Text(NodeId id) const { return Strings[Nodes[id].Bits]; }
    const RawField& Raw(NodeId id) const { return Raws[Nodes[id].Bits]; }
    // The innermost node holding the byte at offset, descending from the root through
    // the nodes whose range holds it; NotRead when none does.
    NodeId InnermostAt(Long offset) const;
};

} // namespace kaitai
