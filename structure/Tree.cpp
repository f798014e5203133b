/*
 * Answers questions about a built tree without changing it: which children a node has, what it is
 * called and which node holds a file offset. The offset search walks down through the id ranges in
 * Children, while names and paths climb by Parent.
 */
#include "structure/Tree.h"

namespace kaitai {

// The span points into the Children vector, so it is good only until that vector grows.
std::span<const NodeId> Tree::ChildrenOf(NodeId id) const {
    const Node& n = Nodes[id];
    if (n.Kind == NodeKind::List)
        return {Children.data() + n.Bits + 1, Children[n.Bits]};
    if (n.Kind == NodeKind::Object) {
        const Object& o = Objects[n.Bits];
        return {Children.data() + o.Slots, o.Type->Seq.size() + o.Type->Instances.size()};
    }
    return {};
}

std::string Tree::Name(NodeId id) const {
    const Node& n = Nodes[id];
    if (IsNode(n.Parent) && Nodes[n.Parent].Kind == NodeKind::List) {
        std::string name(1, '[');
        name += std::to_string(n.Index);
        name += ']';
        return name;
    }
    return n.Attr ? n.Attr->Id : std::string();
}

std::string Tree::Path(NodeId id) const {
    // Built from the leaf up: "width", "body.width", "[3].body.width", "chunks[3].body.width". The
    // root's own path is empty.
    std::string path;
    while (IsNode(id) && id != Root) {
        const std::string name = Name(id);
        // A dot goes before a name, never before an element's "[i]".
        path = path.empty() || path[0] == '[' ? name + path : name + "." + path;
        id = Nodes[id].Parent;
    }
    return path;
}

NodeId Tree::InnermostAt(Long offset) const {
    if (!IsNode(Root))
        return NotRead;
    NodeId at = Root;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (NodeId child : ChildrenOf(at)) {
            if (!IsNode(child))
                continue;
            const Node& c = Nodes[child];
            // Subtracting keeps Start + Size from overflowing; a node of size 0 never matches.
            if (c.Kind != NodeKind::Value && c.Start <= offset && offset - c.Start < c.Size) {
                at = child;
                deeper = true;
                break;
            }
        }
    }
    // The root's range is tested only here, so a field lying outside it is still found.
    return at == Root && !(Nodes[Root].Start <= offset && offset - Nodes[Root].Start < Nodes[Root].Size) ? NotRead : at;
}

} // namespace kaitai
