#pragma once
// Reads a file by a format into a tree. A file that breaks the format stops only that
// branch: what was read before stays, the failure is an error node at its offset, and
// the rest of the tree still reads. Depth, node and time budgets, and a cancel flag,
// stop a parse that would not end, saying so in the tree.

#include "structure/Format.h"
#include "structure/StreamText.h"
#include "structure/Tree.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kaitai {

struct ParseLimits {
    int MaxDepth = 128;                 // objects nested in objects
    std::size_t MaxNodes = 50'000'000;  // nodes of the tree
    double MaxSeconds = 0;              // the parse's run time; 0 for no limit
    const std::atomic<bool>* Cancel = nullptr; // set by another thread to stop the parse
};

// What one evaluation asked for after the parse may take: an instance a window shows
// while its user waits. When it runs out, that instance is an error node saying so and
// the next call has its whole budget again; the parse's own time budget and cancel flag
// are not those of such a call.
struct CallBudget {
    double MaxSeconds = 0;    // 0 for no limit
    std::size_t MaxNodes = 0; // the nodes it may add to the tree; 0 for no limit
};

class Interpreter {
public:
    // source: the file (or bytes) the parse reads, kept for the instances asked later.
    Interpreter(std::shared_ptr<const FormatFile> format, std::shared_ptr<Source> source,
                ParseLimits limits = {});
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Reads the root type's seq; instances wait until they are asked for.
    void Run();
    // The limits of what comes next: an instance asked for from a window's thread may run
    // under a shorter time than the parse did. The time budget starts again; a parse that
    // a budget or the cancel flag stopped stays stopped.
    void SetLimits(ParseLimits limits);
    const Tree& GetTree() const { return T; }
    const FormatFile& Format() const { return *FormatOf; }

    // The node of an object's instance (index among its type's instances), evaluated or
    // read the first time it is asked for and kept: an error node when it fails, Skipped
    // when its `if` is false.
    NodeId Instance(NodeId object, std::size_t index);
    // The same under a budget of its own. The instances it needed and did not finish in
    // time are not kept: asked for later, they are evaluated again.
    NodeId Instance(NodeId object, std::size_t index, const CallBudget& budget);
    // A value of the root, as a value instance of the root would be. Throws Error.
    Value EvalInRoot(const Expression& expression);
    // A node's value as expressions see it. Throws Error for an error node.
    Value ValueOf(NodeId id);

    // Error nodes made so far: the file broke the format somewhere.
    std::size_t Errors() const { return ErrorCount; }
    // Why the parse as a whole was stopped (a budget, the cancel flag); empty if not.
    const std::string& Stopped() const { return StopReason; }

private:
    friend class Scope;
    struct BranchStopped {};

    NodeId NewNode(const Attribute* a, NodeKind kind, Long start, NodeId parent, std::uint32_t index);
    NodeId ErrorNode(const Attribute* a, const std::string& message, Long start, NodeId parent,
                     std::uint32_t index);
    void CheckBudget();
    // The time budgets and the cancel flag, for work that makes no nodes for a while.
    void CheckClock();
    // A budget stopped the parse or the call under way: nothing more is read.
    bool Halted() const { return !StopReason.empty() || (Call && !Call->Stop.empty()); }
    // reader: the object whose field the new object is; null for the root.
    NodeId ParseObject(const TypeDef* type, Stream* io, Object* reader, std::vector<Value> params,
                       const Attribute* a, NodeId parentNode, std::uint32_t index, NodeId& out);
    void ParseField(Object& o, std::size_t i);
    void ParseRepeat(Object& o, const Attribute& a, Stream* io, std::size_t slot, std::uint32_t index);
    void ReadOne(Object& o, const Attribute& a, Stream* io, NodeId parent, std::uint32_t index,
                 NodeId& out);
    const TypeSpec* ChooseType(Object& o, const TypeSpec& form);
    NodeId ReadRegion(Object& o, const Attribute& a, const TypeSpec* form, Stream* io, Long n,
                      NodeId parent, std::uint32_t index, NodeId& out);
    NodeId ReadUnsized(Object& o, const Attribute& a, const TypeSpec* form, Stream* io, NodeId parent,
                       std::uint32_t index, NodeId& out);
    // The value of bytes [first, first + length) of from: bytes, a string, or an object
    // read from a stream of those bytes; start and size are the node's place in the file.
    NodeId FromBytes(Object& o, const Attribute& a, const TypeSpec* form, Stream* from, Long first, Long length,
                     Long start, Long size, NodeId parent, std::uint32_t index, NodeId& out);
    NodeId BytesNode(const Attribute& a, const TypeSpec* form, Stream* io, Long pos, Long length,
                     Long start, Long size, NodeId parent, std::uint32_t index);
    void Validate(Object& o, const Attribute& a, NodeId id);
    Stream* Keep(Stream s);
    // An order the type leaves open is the reader's.
    bool ChooseOrder(Object& o, const Object* reader);
    NodeId EvaluateInstance(Object& o, std::size_t index);
    // sizeof<type>: the bytes of a type whose fields all have sizes known without reading.
    std::int64_t StaticSize(const TypeDef* type, int depth);

    Value Eval(const FormatExpr& e, Object& o, const Value* underscore = nullptr);
    std::int64_t EvalInt(const FormatExpr& e, Object& o);
    bool EvalBool(const FormatExpr& e, Object& o, const Value* underscore = nullptr);

    std::shared_ptr<const FormatFile> FormatOf;
    std::shared_ptr<Source> Src;
    ParseLimits Limits;
    Tree T;
    TextDecoder Decoder;
    int Depth = 0;
    std::size_t ErrorCount = 0;
    std::string StopReason;
    std::chrono::steady_clock::time_point Deadline;
    struct CallState {
        CallBudget Budget;
        std::size_t NodeLimit = 0;
        std::chrono::steady_clock::time_point Deadline;
        int Nesting = 0;  // instances under way within the call
        std::string Stop; // why the call was stopped; empty if not
    };
    std::optional<CallState> Call;
    // The index of the element being read, per object, for `_index`.
    std::map<const Object*, std::int64_t> Indexes;
    // The elements of lists still being read, for expressions that look at them.
    std::map<NodeId, const std::vector<NodeId>*> Building;
    // Lists converted to array values once, for expressions that index them.
    std::map<NodeId, Value> ListValues;
    std::map<const TypeDef*, std::int64_t> StaticSizes;
};

} // namespace kaitai
