#pragma once
// The tree a parse builds: one small node per field, array element and error, in one
// vector; the children of a node are a range of ids in another, so a view can walk any
// node's children by index without the tree keeping a map per node. Large byte fields
// stay in the file: a node holds where they are, not a copy.

#include "structure/Format.h"
#include "structure/Stream.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <type_traits>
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
    Raw,     // Bits: the position in Io's source, Extra: the length
    Object,  // Bits: index in Tree::Objects
    List,    // Bits: first index in Tree::Children, Extra: the count
    Value,   // Bits: index in Tree::Values (a value instance)
    Error,   // Bits: index in Tree::Strings (the message)
};

struct Node {
    const Attribute* Attr = nullptr; // the field; an array's elements share it
    Long Start = 0;                  // the offset in the file of its first byte
    Long Size = 0;                   // the bytes it takes
    std::uint64_t Bits = 0;
    std::uint64_t Extra = 0;
    Stream* Io = nullptr;            // Bytes: the stream its bytes are in
    NodeId Parent = NotRead;         // the object or array node holding it
    std::uint32_t Index = 0;         // its slot in its object, or its index in its array
    NodeKind Kind = NodeKind::Int;
    bool Signed = false;
    std::uint8_t Width = 0; // Int: the bytes of the type (a u8 is given as unsigned 64 bits)
};

// The nodes of a tree, in blocks that never move: a tree of millions of nodes grows
// without copying them all and without holding twice the room it needs.
class NodeStore {
public:
    Node& operator[](NodeId id) { return Block(id >> BlockBits)[id & BlockMask]; }
    const Node& operator[](NodeId id) const { return Block(id >> BlockBits)[id & BlockMask]; }
    std::size_t size() const { return Count; }
    void push_back(const Node& n) {
        // The blocks are raw memory, written once per node: a block costs no pass of
        // its own before it is used.
        if ((Count & BlockMask) == 0)
            Blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(sizeof(Node) << BlockBits));
        new (&Block(Blocks.size() - 1)[Count & BlockMask]) Node(n);
        ++Count;
    }

private:
    static_assert(std::is_trivially_copyable_v<Node> && std::is_trivially_destructible_v<Node>);
    static constexpr unsigned BlockBits = 10;
    static constexpr std::size_t BlockMask = (std::size_t{1} << BlockBits) - 1;
    Node* Block(std::size_t b) const { return std::launder(reinterpret_cast<Node*>(Blocks[b].get())); }
    std::vector<std::unique_ptr<std::byte[]>> Blocks;
    std::size_t Count = 0;
};

// An object of a user type, as expressions see it (`_parent`, `_root`, `x.y`).
class Object {
public:
    const TypeDef* Type = nullptr;
    Object* Parent = nullptr;
    // What `_root` names: the root object of the format the type is written in; null for
    // an object of a type another format imported that is not that format's root.
    Object* Root = nullptr;
    Stream* Io = nullptr;
    NodeId Id = NotRead;     // its node
    std::size_t Slots = 0;   // its seq fields then its instances, from here in Tree::Children
    Long Begin = 0;          // where in Io it starts
    bool Le = false;         // its byte order, as meta/endian chose it
    bool Done = false;       // its seq has been read, or stopped
    std::vector<Value> Params;
};

class Tree {
public:
    NodeStore Nodes;
    std::vector<NodeId> Children;
    std::deque<Object> Objects;
    std::deque<Stream> Streams;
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
    // The innermost node holding the byte at offset, descending from the root through
    // the nodes whose range holds it; NotRead when none does.
    NodeId InnermostAt(Long offset) const;
};

} // namespace kaitai
