#pragma once
// Parsed trees built by hand for the tests of what shows them: a format's types made in
// code, and nodes added as a parse would add them.

#include "structure/Format.h"
#include "structure/Tree.h"

#include <memory>
#include <string>
#include <vector>

namespace kaitai {

// Builds a tree node by node. Objects get their slots when made; Set fills one.
class TreeBuilder {
public:
    Tree T;

    // A type with seq fields and instances of the names given.
    static std::unique_ptr<TypeDef> Type(const std::string& name, std::vector<std::string> seq,
                                         std::vector<std::string> instances = {}) {
        auto type = std::make_unique<TypeDef>();
        type->Name = name;
        for (auto& id : seq)
            type->Seq.emplace_back().Id = id;
        for (auto& id : instances) {
            Attribute& a = type->Instances.emplace_back();
            a.Id = id;
            a.IsInstance = true;
        }
        return type;
    }

    NodeId Add(Node n) {
        T.Nodes.push_back(n);
        return static_cast<NodeId>(T.Nodes.size() - 1);
    }
    // An object node of type, every slot NotRead until Set.
    NodeId AddObject(const TypeDef* type, Long start, Long size, NodeId parent = NotRead,
                     std::uint32_t index = 0, const Attribute* a = nullptr) {
        Object& o = T.Objects.emplace_back();
        o.Type = type;
        o.Slots = T.Children.size();
        T.Children.resize(T.Children.size() + type->Seq.size() + type->Instances.size(), NotRead);
        const NodeId id = Add({.Attr = a, .Start = start, .Bits = T.Objects.size() - 1, .Size = size,
                               .Kind = NodeKind::Object, .Parent = parent, .Index = index});
        o.Id = id;
        if (!IsNode(T.Root))
            T.Root = id;
        return id;
    }
    // The slot of an object's field or instance (instances after the seq fields).
    const Attribute* SlotAttr(NodeId object, std::uint32_t slot) const {
        const TypeDef* type = T.ObjectOf(object).Type;
        return slot < type->Seq.size() ? &type->Seq[slot] : &type->Instances[slot - type->Seq.size()];
    }
    void Set(NodeId object, std::uint32_t slot, NodeId value) {
        T.Children[T.ObjectOf(object).Slots + slot] = value;
    }
    // An integer field of an object, placed in its slot.
    NodeId Int(NodeId object, std::uint32_t slot, Long start, Long size, std::uint64_t v, bool sign = false) {
        const NodeId id = Add({.Attr = SlotAttr(object, slot), .Start = start, .Bits = v, .Size = size,
                               .Kind = NodeKind::Int, .Signed = sign, .Parent = object, .Index = slot});
        Set(object, slot, id);
        return id;
    }
    NodeId Error(NodeId object, std::uint32_t slot, Long start, const std::string& message) {
        T.Strings.push_back(message);
        const NodeId id = Add({.Attr = SlotAttr(object, slot), .Start = start,
                               .Bits = T.Strings.size() - 1, .Kind = NodeKind::Error, .Parent = object,
                               .Index = slot});
        Set(object, slot, id);
        return id;
    }
    // A list in an object's slot; its elements are added with Element, in order.
    NodeId List(NodeId object, std::uint32_t slot, Long start, Long size, std::uint64_t count) {
        const NodeId id = Add({.Attr = SlotAttr(object, slot), .Start = start, .Bits = T.Children.size(),
                               .Size = size, .Kind = NodeKind::List, .Parent = object, .Index = slot});
        T.Children.push_back(static_cast<NodeId>(count));
        T.Children.resize(T.Children.size() + count, NotRead);
        Set(object, slot, id);
        return id;
    }
    void Element(NodeId list, std::uint32_t index, NodeId element) {
        T.Nodes[element].Parent = list;
        T.Nodes[element].Index = index;
        T.Children[T.Nodes[list].Bits + 1 + index] = element;
    }
    // A byte field: length bytes at pos of io.
    NodeId Raw(Stream* io, Long pos, Long length) {
        const NodeId id = Add({.Bits = T.Raws.size(), .Size = length, .Kind = NodeKind::Raw});
        T.Raws.push_back({io, pos, length});
        return id;
    }
};

} // namespace kaitai
