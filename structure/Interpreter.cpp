/*
 * Reads a binary source against a format description and builds a flat tree in T, where nodes,
 * objects, streams, strings and child slots refer to one another mostly by index. Run parses the
 * root; ParseObject walks its sequence through ParseField and ReadOne, which picks a sized or
 * unsized read, and user types lead back into ParseObject. Instances are evaluated when first
 * asked for and kept in their object's slot. A failure becomes an error node at the field
 * concerned, then BranchStopped unwinds until a stream of its own, an instance or Run takes it.
 * Budgets are checked as nodes are made and during long searches.
 */
#include "structure/Interpreter.h"

#include "structure/Scope.h"
#include "structure/StreamProcess.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace kaitai {

namespace {

// Only the low eight bits are shown: 0x1F gives "0x1F", and so does 0x11F. Callers that want bare
// digits cut the first two characters off.
std::string Hex2(unsigned v) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[(v >> 4) & 15] + digits[v & 15];
}

// Where a branch's failure is: the offset in the file, for the message.
std::string At(Long offset) {
    return " (at offset " + std::to_string(offset) + ")";
}

// A budget's seconds as a person writes them: "60", "0.1".
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

// -1, 0 or 1 as a is below, equal to or above b; numbers, strings and bytes only.
int Compare(const Value& a, const Value& b) {
    // Sign is settled first because the two sides may differ in signedness: signed -1 and the
    // largest unsigned value have the same bits, yet -1 must come out lower. With equal signs the
    // raw bits order correctly, since in two's complement -2 (...FE) is below -1 (...FF).
    if (a.IsInt() && b.IsInt()) {
        const bool an = !a.IsUnsigned() && a.AsBits() >> 63;
        const bool bn = !b.IsUnsigned() && b.AsBits() >> 63;
        if (an != bn)
            return an ? -1 : 1;
        const std::uint64_t x = a.AsBits(), y = b.AsBits();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // Reached when at least one side is a float, so an integer on the other side is compared as a
    // double.
    if (a.IsNumber() && b.IsNumber()) {
        const double x = a.AsFloat(), y = b.AsFloat();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.IsString() && b.IsString())
        return a.AsString().compare(b.AsString()) < 0 ? -1 : a.AsString() == b.AsString() ? 0 : 1;
    if (a.IsBytes() && b.IsBytes()) {
        const Bytes &x = a.AsBytes(), &y = b.AsBytes();
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end()) ? -1 : x == y ? 0 : 1;
    }
    // Kinds that do not match end here, for instance a string against a number. Validate turns
    // enums into their integers before it calls.
    throw Error("cannot compare " + std::string(KindName(a)) + " with " + std::string(KindName(b)));
}

// The width of a string's code unit: a terminator of a UTF-16 string is two bytes.
int Unit(const Attribute& a, const TypeSpec* form) {
    if (!form || form->Kind != TypeKind::Str)
        return 1;
    std::string e;
    // Dashes, underscores and case are dropped before the prefix test, so "utf-16le" and
    // "UTF_16LE" both become "UTF16LE" and give a unit of 2.
    for (char c : a.Encoding)
        if (c != '-' && c != '_')
            e += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (e.starts_with("UTF16") || e.starts_with("UCS2"))
        return 2;
    if (e.starts_with("UTF32") || e.starts_with("UCS4"))
        return 4;
    return 1;
}

// Where in [first, first + length) of the stream the terminator is, from first; -1 if
// not there. A wider code unit is looked for at whole units only, as a zero unit for a
// zero terminator and as the byte among zeros otherwise.
// A long search calls between its pieces, which may throw to stop it (a budget).
Long FindTerminator(const Stream& from, Long first, Long length, std::uint8_t term, int unit,
                    const std::function<void()>& between) {
    constexpr Long Piece = Long{1} << 22;
    // A view limited to the searched range: offsets in it count from first, which is what the
    // result must count from too.
    Stream look(from.GetSource(), from.SourceBegin() + first, from.SourceBegin() + first + length);
    if (unit == 1) {
        // One-byte terminators cannot straddle two pieces, so each piece is searched alone and its
        // start added to the hit: found at 5 in the second piece, the result is 4194304 + 5.
        for (Long at = 0; at < length; at += Piece) {
            if (at > 0)
                between();
            Stream part(from.GetSource(), look.SourceBegin() + at, look.SourceBegin() + std::min(length, at + Piece));
            if (const Long t = part.Find(term); t >= 0)
                return at + t;
        }
        return -1;
    }
    std::vector<std::uint8_t> chunk;
    // The step must divide Piece, or the test for calling between would miss. Unit 2 gives 32768
    // bytes, so it is called every 128 chunks; unit 4 gives 65536, every 64.
    const Long step = Long{unit} << 14;
    for (Long at = 0; at + unit <= length; at += step) {
        if (at > 0 && at % Piece == 0)
            between();
        // Rounds the last chunk down to whole units: with 7 bytes left and a unit of 2, six are
        // read and the odd byte is not looked at.
        const Long n = std::min(step, (length - at) / unit * unit);
        chunk.resize(static_cast<std::size_t>(n));
        look.CopyAt(at, chunk.data(), chunk.size());
        for (Long k = 0; k < n; k += unit) {
            int zeros = 0, terms = 0;
            for (int b = 0; b < unit; ++b) {
                zeros += chunk[static_cast<std::size_t>(k + b)] == 0;
                terms += chunk[static_cast<std::size_t>(k + b)] == term;
            }
            // For a zero terminator all bytes of the unit must be zero. Otherwise exactly one byte
            // is the terminator and the rest are zero: with unit 2 and 0x0A, both 0A 00 and 00 0A
            // match, whatever the byte order.
            if (zeros == unit - (term != 0 ? 1 : 0) && (term == 0 || terms == 1))
                return at + k;
        }
    }
    return -1;
}

} // namespace

Interpreter::Interpreter(std::shared_ptr<const FormatFile> format, std::shared_ptr<Source> source,
                         ParseLimits limits)
    : FormatOf(std::move(format)), Src(std::move(source)), Limits(limits) {}

// NewNode calls this before it adds a node. StopReason ends the whole parse, while Call->Stop ends
// only the evaluation in progress. Both stay set once written, so later calls throw the same
// message at once.
void Interpreter::CheckBudget() {
    if (Halted())
        throw Error(!StopReason.empty() ? StopReason : Call->Stop);
    // The test runs before the node is added: with MaxNodes of 1000 the thousandth node is made
    // and the next one refused. The clock is read only when the node count is a multiple of 1024,
    // to keep the common path cheap.
    if (T.Nodes.size() >= Limits.MaxNodes)
        StopReason = "the parse was stopped: the tree reached its budget of " + std::to_string(Limits.MaxNodes) + " nodes";
    else if (!Call && Limits.Cancel && Limits.Cancel->load(std::memory_order_relaxed))
        StopReason = "the parse was cancelled";
    else if (Call && Call->Budget.MaxNodes > 0 && T.Nodes.size() >= Call->NodeLimit)
        Call->Stop = "the evaluation was stopped: it made more than its budget of " +
                     std::to_string(Call->Budget.MaxNodes) + " nodes";
    else if ((T.Nodes.size() & 1023) == 0)
        CheckClock();
    if (Halted())
        throw Error(!StopReason.empty() ? StopReason : Call->Stop);
}

// Besides CheckBudget, terminator searches and the building of long list values call this, because
// they can run long without making a node.
void Interpreter::CheckClock() {
    if (!Call && Limits.Cancel && Limits.Cancel->load(std::memory_order_relaxed)) {
        if (StopReason.empty())
            StopReason = "the parse was cancelled";
        throw Error(StopReason);
    }
    const auto now = std::chrono::steady_clock::now();
    // During a call only the call's own deadline counts; the parse's deadline and its cancel flag
    // are left out, so an evaluation made after the parse's time has passed can still run.
    if (Call) {
        if (Call->Budget.MaxSeconds > 0 && now > Call->Deadline && Call->Stop.empty())
            Call->Stop = "the evaluation was stopped: it ran longer than its budget of " +
                         Seconds(Call->Budget.MaxSeconds) + " seconds";
        if (!Call->Stop.empty())
            throw Error(Call->Stop);
    } else if (Limits.MaxSeconds > 0 && now > Deadline) {
        if (StopReason.empty())
            StopReason = "the parse was stopped: it ran longer than its budget of " + Seconds(Limits.MaxSeconds) + " seconds";
        throw Error(StopReason);
    }
}

NodeId Interpreter::NewNode(const Attribute* a, NodeKind kind, Long start, NodeId parent, std::uint32_t index) {
    // Checked before anything is changed, so a refusal leaves the tree as it was.
    CheckBudget();
    Node n;
    n.Attr = a;
    n.Kind = kind;
    n.Start = start;
    n.Parent = parent;
    n.Index = index;
    T.Nodes.push_back(n);
    return static_cast<NodeId>(T.Nodes.size() - 1);
}

NodeId Interpreter::ErrorNode(const Attribute* a, const std::string& message, Long start, NodeId parent,
                              std::uint32_t index) {
    // An error node is made whatever the budgets say: it is how they say it.
    Node n;
    n.Attr = a;
    n.Kind = NodeKind::Error;
    n.Start = start;
    n.Parent = parent;
    n.Index = index;
    // What Bits means depends on the node's kind: here it is the index of the message in
    // T.Strings, taken before the push so that it names the new entry.
    n.Bits = T.Strings.size();
    T.Strings.push_back(message);
    T.Nodes.push_back(n);
    ++ErrorCount;
    return static_cast<NodeId>(T.Nodes.size() - 1);
}

// Objects and raw fields hold on to the returned pointer, so streams already in T.Streams must
// stay at their addresses while others are added.
Stream* Interpreter::Keep(Stream s) {
    T.Streams.push_back(std::move(s));
    return &T.Streams.back();
}

// The underscore is the value `_` stands for in the expression: the element just read for
// repeat-until, the value under test for a valid expression. It is null elsewhere.
Value Interpreter::Eval(const FormatExpr& e, Object& o, const Value* underscore) {
    Scope scope(*this, o, underscore);
    return Evaluate(e.Expr, scope);
}

std::int64_t Interpreter::EvalInt(const FormatExpr& e, Object& o) {
    // An enum gives its number, so sizes, positions and repeat counts may be written with enum
    // values.
    const Value v = Eval(e, o);
    if (v.IsEnum())
        return v.AsEnum().value;
    return v.AsInt();
}

bool Interpreter::EvalBool(const FormatExpr& e, Object& o, const Value* underscore) {
    return Eval(e, o, underscore).AsBool();
}

void Interpreter::SetLimits(ParseLimits limits) {
    Limits = limits;
    // The deadline counts from this call, so setting limits again restarts the time allowed. With
    // no positive MaxSeconds the old deadline stays but CheckClock ignores it.
    if (Limits.MaxSeconds > 0)
        Deadline = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(Limits.MaxSeconds));
}

void Interpreter::Run() {
    // Starts the clock: the deadline has to count from the run and not from construction.
    SetLimits(Limits);
    Stream* io = Keep(Stream(Src, 0, Src->Size()));
    NodeId root = NotRead;
    try {
        // Root is set as soon as the root's node exists, so a branch stopped later still leaves
        // the partial tree. An Error gets out only before that node is made, and then an error
        // node becomes the root.
        ParseObject(&FormatOf->Root, io, nullptr, {}, nullptr, NotRead, 0, root);
    } catch (const BranchStopped&) {
    } catch (const Error& e) {
        root = ErrorNode(nullptr, e.what(), 0, NotRead, 0);
    }
    T.Root = root;
}

// True means little-endian. The type's switch is asked first, then its own order, then the order
// of the object that reads it. With none of these the comparison with Le fails and the result is
// big-endian.
bool Interpreter::ChooseOrder(Object& o, const Object* reader) {
    const TypeDef& t = *o.Type;
    if (t.OrderSwitch) {
        const Value on = Eval(t.OrderSwitch->On, o);
        const FormatExpr* fallback = nullptr;
        for (const auto& [key, order] : t.OrderSwitch->Cases) {
            // The default case is only remembered here, so it applies after every other case has
            // failed, wherever it stands in the list.
            if (key.Expr.SimpleName() == "_") {
                fallback = &key;
                continue;
            }
            if (Equal(on, Eval(key, o)))
                return order == Endian::Le;
        }
        if (fallback)
            for (const auto& [key, order] : t.OrderSwitch->Cases)
                if (&key == fallback)
                    return order == Endian::Le;
        throw Error("no case of meta/endian fits " + Describe(on), "UndecidedEndiannessError");
    }
    if (t.Order != Endian::Unset && !t.OrderFromParent)
        return t.Order == Endian::Le;
    if (reader)
        return reader->Le;
    return t.Order == Endian::Le;
}

// Makes the node and its Object, then reads the sequence fields from io. The id goes to out before
// any field is read, so a caller that gets BranchStopped can still keep the partial object. Errors
// thrown before the node exists leave out untouched.
NodeId Interpreter::ParseObject(const TypeDef* type, Stream* io, Object* reader, std::vector<Value> params,
                                const Attribute* a, NodeId parentNode, std::uint32_t index, NodeId& out) {
    if (Depth >= Limits.MaxDepth)
        throw Error("the format nests deeper than " + std::to_string(Limits.MaxDepth) + " objects");
    // `_parent` and `_root` lead only through the types of one format: a type another
    // format imports sees neither, unless the field names a parent.
    const bool local = reader && reader->Type->File == type->File;
    Object* parent = local ? reader : nullptr;
    // The override is evaluated in the reader's scope, as the new object does not exist yet. A
    // result that is not an object leaves this one without a parent.
    if (a && a->ParentOverride) {
        const Value p = Eval(*a->ParentOverride, *reader);
        parent = p.IsObject() ? p.AsObject() : nullptr;
    }
    const Long begin = io->Pos();
    const NodeId id = NewNode(a, NodeKind::Object, io->Absolute(begin), parentNode, index);
    out = id;
    // This reference is held while nested objects are appended, and other objects point to it as
    // parent or root, so T.Objects must not move its elements as it grows.
    Object& o = T.Objects.emplace_back();
    T.Nodes[id].Bits = T.Objects.size() - 1;
    o.Type = type;
    o.Parent = parent;
    o.Root = local ? reader->Root : nullptr;
    // A type that opens its own format is its own root. A lesser type read from another format
    // gets no root at all.
    if (!o.Root && (!type->File || type == &type->File->Root))
        o.Root = &o;
    o.Io = io;
    o.Id = id;
    if (!params.empty())
        o.Params = std::make_unique<const std::vector<Value>>(std::move(params));
    // The object owns one unbroken run of slots: sequence fields first, then instances. With three
    // fields, two instances and Slots at 10, the fields take 10 to 12 and the instances 13 and 14.
    // Nested objects append behind the run, so it stays in place.
    o.Slots = T.Children.size();
    T.Children.resize(T.Children.size() + type->Seq.size() + type->Instances.size(), NotRead);
    ++Depth;
    bool stopped = false;
    try {
        o.Le = ChooseOrder(o, reader);
        for (std::size_t i = 0; i < type->Seq.size(); ++i)
            ParseField(o, i);
    } catch (const BranchStopped&) {
        // Only noted here, because Depth, Size and Done must be put right before the stop is
        // passed on.
        stopped = true;
    } catch (const Error& e) {
        // Only the order's choice throws here, before any field: the object is the error.
        Node& n = T.Nodes[id];
        // The node is turned into an error in place, so its id stays valid for those who hold it;
        // Bits now indexes T.Strings and no longer T.Objects.
        n.Kind = NodeKind::Error;
        n.Bits = T.Strings.size();
        T.Strings.push_back(e.what() + At(io->Absolute(begin)));
        ++ErrorCount;
        stopped = true;
    }
    --Depth;
    // The bytes the sequence took. FromBytes later overwrites this with the full extent when the
    // object was read in a stream of its own.
    T.Nodes[id].Size = io->Pos() - begin;
    o.Done = true;
    if (stopped)
        throw BranchStopped{};
    return id;
}

// Fills the slot of field i, or puts an error node there and throws BranchStopped, so the object's
// later fields keep NotRead: without this field their positions are unknown.
void Interpreter::ParseField(Object& o, std::size_t i) {
    const Attribute& a = o.Type->Seq[i];
    const std::size_t slot = o.Slots + i;
    Stream* io = o.Io;
    const Long at = io->Pos();
    const auto index = static_cast<std::uint32_t>(i);
    try {
        if (a.If && !EvalBool(*a.If, o)) {
            // Skipped tells a field whose condition was false from NotRead, a field that was not
            // reached.
            T.Children[slot] = Skipped;
            return;
        }
        if (a.RepeatKind != Repeat::None) {
            ParseRepeat(o, a, io, slot, index);
            return;
        }
    } catch (const Error& e) {
        // Reached when the condition or the repeat count fails, or the list's node is refused.
        // Failures in elements are recorded by ParseRepeat inside the list, which then stays in
        // the slot.
        T.Children[slot] = ErrorNode(&a, e.what() + At(io->Absolute(at)), io->Absolute(at), o.Id, index);
        throw BranchStopped{};
    }
    NodeId out = NotRead;
    try {
        ReadOne(o, a, io, o.Id, index, out);
        // Stored first: a valid expression may name the field itself.
        T.Children[slot] = out;
        if (IsNode(out) && a.Valid.Present())
            Validate(o, a, out);
    } catch (const BranchStopped&) {
        // Out holds the nested object as far as it was read, with its own error node inside, so no
        // second error is made here.
        T.Children[slot] = out;
        throw;
    } catch (const Error& e) {
        // When validation fails, the error takes the place of the node stored just above. The
        // offset is where the field begins, not where reading stopped.
        T.Children[slot] = ErrorNode(&a, e.what() + At(io->Absolute(at)), io->Absolute(at), o.Id, index);
        throw BranchStopped{};
    }
}

// Elements are collected aside and written to T.Children at the end, since nested objects and
// lists append to it meanwhile and would break up the run.
void Interpreter::ParseRepeat(Object& o, const Attribute& a, Stream* io, std::size_t slot, std::uint32_t index) {
    const Long begin = io->Pos();
    // The count is evaluated once, before the list exists. Zero or a negative count gives an empty
    // list.
    const std::int64_t count = a.RepeatKind == Repeat::Expr ? EvalInt(*a.RepeatExpr, o) : 0;
    const NodeId list = NewNode(&a, NodeKind::List, io->Absolute(begin), o.Id, index);
    T.Children[slot] = list;
    std::vector<NodeId> elements;
    // Lets ValueOf answer for the unfinished list with the elements so far, so an expression
    // inside the loop may name the list. The pointer is to a local, so the entry must go before
    // this method returns.
    Building[list] = &elements;
    // An instance that repeats may be evaluated in the middle of another repeat of the same
    // object. The outer index is saved and put back; -1 means there was none, as real indexes
    // start at 0.
    const auto saved = Indexes.find(&o) == Indexes.end() ? -1 : Indexes[&o];
    bool stopped = false;
    for (std::int64_t k = 0;; ++k) {
        if (a.RepeatKind == Repeat::Expr && k >= count)
            break;
        if (a.RepeatKind == Repeat::Eos && io->Eof())
            break;
        Indexes[&o] = k;
        const Long before = io->Pos();
        // Progress is counted in bits, since an element may be smaller than a byte. After three
        // bits of the first byte the position is 1 with 5 bits pending: 8 - 5 = 3.
        const Long beforeBits = io->Pos() * 8 - io->PendingBits();
        const auto ki = static_cast<std::uint32_t>(k);
        NodeId out = NotRead;
        try {
            ReadOne(o, a, io, list, ki, out);
            // Added before validation, so the expressions can see it in the list. If the checks
            // then fail, the element stays and the error node follows it.
            elements.push_back(out);
            if (IsNode(out) && a.Valid.Present())
                Validate(o, a, out);
            // Tested after the read, so an until-repeat reads at least one element and keeps the
            // one that meets the condition.
            if (a.RepeatKind == Repeat::Until) {
                const Value last = ValueOf(out);
                if (EvalBool(*a.RepeatExpr, o, &last))
                    break;
            }
            // An element that reads nothing would never bring the end of the stream nearer, and
            // the loop would go on until a budget stopped it.
            if (a.RepeatKind == Repeat::Eos && io->Pos() * 8 - io->PendingBits() == beforeBits && !io->Eof())
                throw Error("repeat makes no progress: element " + std::to_string(k) + " reads no bytes");
        } catch (const BranchStopped&) {
            if (IsNode(out))
                elements.push_back(out);
            stopped = true;
        } catch (const Error& e) {
            elements.push_back(ErrorNode(&a, e.what() + At(io->Absolute(before)), io->Absolute(before), list, ki));
            stopped = true;
        }
        if (stopped)
            break;
    }
    if (saved < 0)
        Indexes.erase(&o);
    else
        Indexes[&o] = saved;
    Building.erase(list);
    Node& n = T.Nodes[list];
    // The finished list is its count followed by its ids, with Bits at the count. Three elements
    // written when T.Children holds 40 entries give Bits 40, the count 3 at 40 and the ids at 41
    // to 43.
    n.Bits = T.Children.size();
    n.Size = io->Pos() - begin;
    T.Children.push_back(static_cast<NodeId>(elements.size()));
    T.Children.insert(T.Children.end(), elements.begin(), elements.end());
    if (stopped)
        throw BranchStopped{};
}

// A strz of a switch's case ends at a zero byte as one of its own type does.
std::optional<std::uint8_t> TerminatorOf(const Attribute& a, const TypeSpec* form) {
    if (!a.Terminator && form && form->Kind == TypeKind::Str && form->Zero)
        return std::uint8_t{0};
    return a.Terminator;
}

// The first matching case wins and "_" is the last resort. Null means that nothing fits: a field
// with a size is then kept as raw bytes, and one without is skipped.
const TypeSpec* Interpreter::ChooseType(Object& o, const TypeSpec& form) {
    if (form.Kind != TypeKind::Switch)
        return &form;
    const Value on = Eval(form.SwitchOn, o);
    const TypeSpec* fallback = nullptr;
    for (const auto& [key, type] : form.Cases) {
        if (key.Expr.SimpleName() == "_") {
            fallback = &type;
            continue;
        }
        if (Equal(on, Eval(key, o)))
            return &type;
    }
    return fallback;
}

// Fixed contents come first, then a size, then whatever the type itself says. Each way leaves io
// behind the field and sets out to the node or marker.
void Interpreter::ReadOne(Object& o, const Attribute& a, Stream* io, NodeId parent, std::uint32_t index,
                          NodeId& out) {
    const TypeSpec* form = ChooseType(o, a.Type);
    if (a.Contents) {
        const Long pos = io->Pos();
        const Long n = static_cast<Long>(a.Contents->size());
        const Bytes got = io->ReadBytes(n);
        if (got != *a.Contents) {
            std::string want, found;
            for (std::size_t i = 0; i < got.size(); ++i) {
                if (i) {
                    want += ' ';
                    found += ' ';
                }
                want += Hex2((*a.Contents)[i]).substr(2);
                found += Hex2(got[i]).substr(2);
            }
            throw Error("not the expected contents: " + want + " expected, " + found + " found",
                        "ValidationNotEqualError");
        }
        out = BytesNode(a, form, io, pos, n, io->Absolute(pos), n, parent, index);
    } else if (a.Size || a.SizeEos) {
        const Long n = a.SizeEos ? io->Left() : EvalInt(*a.Size, o);
        if (n < 0)
            throw Error("a size of " + std::to_string(n));
        // Refused here, before ReadRegion allocates buffers of n bytes, so an absurd size costs no
        // memory.
        if (n > io->Left())
            ThrowEndOfStream(n, io->Pos(), io->Left());
        ReadRegion(o, a, form, io, n, parent, index, out);
    } else {
        ReadUnsized(o, a, form, io, parent, index, out);
    }
}

// Pos and length are the value's bytes within io; start and size are the extent in the file, which
// may also take in a terminator, padding or unprocessed bytes.
NodeId Interpreter::BytesNode(const Attribute& a, const TypeSpec* form, Stream* io, Long pos, Long length,
                              Long start, Long size, NodeId parent, std::uint32_t index) {
    if (form && form->Kind == TypeKind::Str) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
        if (length > 0)
            io->CopyAt(pos, bytes.data(), bytes.size());
        // Decoded before the node is made, so a failure in the decoder leaves no half-filled node
        // behind.
        std::string text = Decoder.Decode(bytes.data(), bytes.size(), a.Encoding);
        const NodeId id = NewNode(&a, NodeKind::Str, start, parent, index);
        T.Nodes[id].Size = size;
        T.Nodes[id].Bits = T.Strings.size();
        T.Strings.push_back(std::move(text));
        return id;
    }
    const NodeId id = NewNode(&a, NodeKind::Raw, start, parent, index);
    Node& n = T.Nodes[id];
    n.Size = size;
    n.Bits = T.Raws.size();
    // Raw bytes are not copied, only located; ValueOf copies them from io when asked, so that
    // stream has to live as long as the tree.
    T.Raws.push_back({io, pos, length});
    return id;
}

NodeId Interpreter::FromBytes(Object& o, const Attribute& a, const TypeSpec* form, Stream* from, Long first,
                              Long length, Long start, Long size, NodeId parent, std::uint32_t index, NodeId& out) {
    if (!form || form->Kind != TypeKind::User) {
        out = BytesNode(a, form, from, first, length, start, size, parent, index);
        return out;
    }
    std::vector<Value> args;
    for (const FormatExpr& e : form->Args)
        args.push_back(Eval(e, o));
    // The object sees a stream that starts at 0 and ends with its bytes, so it can neither read
    // past its region nor move the position of from.
    Stream* sub = Keep(Stream(from->GetSource(), from->SourceBegin() + first, from->SourceBegin() + first + length));
    try {
        ParseObject(form->Resolved, sub, &o, std::move(args), &a, parent, index, out);
    } catch (const BranchStopped&) {
        // A failure inside a stream of its own ends there: the fields after it are
        // where the size says, whatever happened inside.
        if (Halted() || !IsNode(out))
            throw;
    }
    // The node covers the whole region: an object that read 10 bytes of a 16-byte field has Size
    // 16.
    T.Nodes[out].Start = start;
    T.Nodes[out].Size = size;
    sub->Release();
    return out;
}

// The order matters: the value is cut at its terminator or padding, io moves past all n bytes, the
// process runs on the cut bytes, and only then is the result read as the field's type.
NodeId Interpreter::ReadRegion(Object& o, const Attribute& a, const TypeSpec* form, Stream* io, Long n,
                               NodeId parent, std::uint32_t index, NodeId& out) {
    const Long pos = io->Pos();
    const Long start = io->Absolute(pos);
    const bool number = form && (form->Kind == TypeKind::Int || form->Kind == TypeKind::Float || form->Kind == TypeKind::Bits);
    // The value ends at its terminator; where there is none, its padding is stripped.
    // Both are found in the bytes as read, before any process.
    Long length = n;
    // Numbers are not trimmed, because one of their own bytes may equal the terminator or the
    // padding.
    if (!number) {
        const auto term = TerminatorOf(a, form);
        const Long t = term ? FindTerminator(*io, pos, n, *term, Unit(a, form), [this] { CheckClock(); }) : -1;
        if (t >= 0) {
            // For "AB", a zero byte and five more in a field of 8, t is 2: the value has 2 bytes,
            // or 3 if the terminator is included. All 8 are passed over either way.
            length = t + (a.Include ? Unit(a, form) : 0);
        } else if (a.PadRight) {
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
            if (n > 0)
                io->CopyAt(pos, bytes.data(), bytes.size());
            // Strips from the end only: 41 42 20 20 padded with 0x20 keeps 2 bytes, and a field of
            // nothing but padding becomes empty.
            while (length > 0 && bytes[static_cast<std::size_t>(length - 1)] == *a.PadRight)
                --length;
        }
    }
    // The process's key is evaluated with the bytes read, as `_io.pos` in it expects.
    io->Skip(n);
    Stream* from = io;
    Long first = pos;
    if (a.Process != ProcessKind::None) {
        Bytes raw(static_cast<std::size_t>(length));
        if (length > 0)
            io->CopyAt(pos, raw.data(), raw.size());
        Bytes data;
        switch (a.Process) {
        case ProcessKind::Xor: {
            const Value key = Eval(*a.ProcessArg, o);
            // An integer key becomes a single byte, its low eight bits.
            data = ProcessXor(raw, key.IsBytes() ? key.AsBytes() : Bytes{static_cast<std::uint8_t>(key.AsBits())});
            break;
        }
        case ProcessKind::Rol:
        case ProcessKind::Ror: {
            const std::int64_t by = EvalInt(*a.ProcessArg, o);
            // A right rotation is done as the left rotation that completes the byte: right by 3 is
            // left by 5. Whole turns are dropped first, so 11 counts as 3.
            data = ProcessRol(raw, a.Process == ProcessKind::Rol ? static_cast<int>(by % 8) : static_cast<int>(8 - by % 8));
            break;
        }
        default:
            data = ProcessZlib(raw);
            break;
        }
        // Bytes that keep their places map to the file one to one; inflated ones do not.
        const bool mapped = a.Process != ProcessKind::Zlib && (length == 0 || io->Absolute(pos + length - 1) == start + length - 1);
        // Inflated data may differ in length from its input, and the size has to be taken before
        // data is moved away.
        length = static_cast<Long>(data.size());
        // The new source is told where the bytes began in the file and whether offsets map one to
        // one. That needs the input itself to be contiguous: its last byte must lie at start +
        // length - 1.
        from = Keep(Stream(std::make_shared<MemorySource>(std::move(data), start, mapped), 0, length));
        first = 0;
    }
    if (!number)
        return FromBytes(o, a, form, from, first, length, start, n, parent, index, out);
    // A number with a size reads its own width from the start of the region, and the node still
    // covers all of it: two bytes read in a field of 4 give Size 4.
    Stream* region = Keep(Stream(from->GetSource(), from->SourceBegin() + first, from->SourceBegin() + first + length));
    ReadUnsized(o, a, form, region, parent, index, out);
    T.Nodes[out].Start = start;
    T.Nodes[out].Size = n;
    return out;
}

NodeId Interpreter::ReadUnsized(Object& o, const Attribute& a, const TypeSpec* form, Stream* io, NodeId parent,
                                std::uint32_t index, NodeId& out) {
    const Long pos = io->Pos();
    if (!form) {
        // Only a switch without a fitting case leaves form null; with no size either, nothing is
        // read.
        out = Skipped;
        return out;
    }
    switch (form->Kind) {
    case TypeKind::Int: {
        const bool le = form->Order == Endian::Unset ? o.Le : form->Order == Endian::Le;
        std::uint64_t v = io->ReadUnsigned(form->Width, le);
        // Extends the sign to 64 bits: the one-byte value FE has bit 7 set, so all bits from 8 up
        // are set and it reads as -2. Width 8 is left out because it has nothing to extend and a
        // shift by 64 is undefined.
        if (form->Signed && form->Width < 8 && (v >> (form->Width * 8 - 1)) & 1)
            v |= ~std::uint64_t{0} << (form->Width * 8);
        out = NewNode(&a, a.Enum ? NodeKind::Enum : NodeKind::Int, io->Absolute(pos), parent, index);
        Node& n = T.Nodes[out];
        n.Bits = v;
        n.Signed = form->Signed;
        n.Width = static_cast<std::uint8_t>(form->Width);
        n.Size = form->Width;
        return out;
    }
    case TypeKind::Float: {
        const bool le = form->Order == Endian::Unset ? o.Le : form->Order == Endian::Le;
        const double v = io->ReadFloat(form->Width, le);
        out = NewNode(&a, NodeKind::Float, io->Absolute(pos), parent, index);
        // The double's bit pattern is stored unchanged, and ValueOf copies it back the same way.
        std::memcpy(&T.Nodes[out].Bits, &v, sizeof v);
        T.Nodes[out].Size = form->Width;
        return out;
    }
    case TypeKind::Bits: {
        // Bit order defaults to the type's own setting, apart from the byte order the object
        // chose.
        const bool le = form->Order == Endian::Unset ? o.Type->BitLe : form->Order == Endian::Le;
        // A field that begins in a byte already begun starts in that byte.
        const Long first = io->PendingBits() > 0 ? pos - 1 : pos;
        const std::uint64_t v = io->ReadBits(form->Width, le);
        const NodeKind kind = a.Enum ? NodeKind::Enum : form->Width == 1 ? NodeKind::Bool : NodeKind::Int;
        out = NewNode(&a, kind, io->Absolute(first), parent, index);
        Node& n = T.Nodes[out];
        n.Bits = v;
        n.Width = 8;
        // Neighbours may share a byte. With 5 bits pending at position 1, a 3-bit field starts at
        // byte 0 and has Size 1; 12 bits from a byte boundary have Size 2.
        n.Size = std::max<Long>(io->Pos() - first, 1);
        return out;
    }
    case TypeKind::User: {
        // With a terminator the object must first be cut out below. Without one it reads straight
        // from io and moves it, so a failure inside also stops the fields after it.
        if (TerminatorOf(a, form))
            break;
        std::vector<Value> args;
        for (const FormatExpr& e : form->Args)
            args.push_back(Eval(e, o));
        return ParseObject(form->Resolved, io, &o, std::move(args), &a, parent, index, out);
    }
    default:
        break;
    }
    // Bytes, strings and objects that end at a terminator.
    const auto term = TerminatorOf(a, form);
    if (!term)
        throw Error("no size or terminator says where the field ends");
    const int unit = Unit(a, form);
    const Long t = FindTerminator(*io, pos, io->Left(), *term, unit, [this] { CheckClock(); });
    Long length, consumed;
    if (t < 0) {
        // Without EosError a missing terminator is accepted, and the value runs to the end of the
        // stream.
        if (a.EosError)
            throw Error("the terminator " + Hex2(*term) + " is not found before the end of the stream",
                        "EndOfStreamError");
        length = consumed = io->Left();
    } else {
        // Include decides what the value holds, Consume where the next field starts. With t at 2
        // and unit 1, consuming without including gives a value of 2 bytes and moves io by 3.
        length = t + (a.Include ? unit : 0);
        consumed = t + (a.Consume ? unit : 0);
    }
    io->Skip(consumed);
    return FromBytes(o, a, form, io, pos, length, io->Absolute(pos), consumed, parent, index, out);
}

// The checks run in a fixed order and the first that fails throws, so one message is given. In a
// repeat this is called for each element, not for the list.
void Interpreter::Validate(Object& o, const Attribute& a, NodeId id) {
    const Value v = ValueOf(id);
    const ValidSpec& s = a.Valid;
    auto fail = [&](const std::string& what, const char* kind) {
        throw Error("not valid: " + (v.IsEnum() ? std::to_string(v.AsEnum().value) : Describe(v)) + " " + what, kind);
    };
    if (s.Eq) {
        const Value want = Eval(*s.Eq, o);
        if (!Equal(v, want))
            fail("is not " + Describe(want), "ValidationNotEqualError");
    }
    if (s.Min) {
        const Value min = Eval(*s.Min, o);
        // Either side may be an enum while the other is a plain number, so both are brought down
        // to integers before comparing.
        if (Compare(v.IsEnum() ? Value(v.AsEnum().value) : v, min.IsEnum() ? Value(min.AsEnum().value) : min) < 0)
            fail("is less than " + Describe(min), "ValidationLessThanError");
    }
    if (s.Max) {
        const Value max = Eval(*s.Max, o);
        if (Compare(v.IsEnum() ? Value(v.AsEnum().value) : v, max.IsEnum() ? Value(max.AsEnum().value) : max) > 0)
            fail("is greater than " + Describe(max), "ValidationGreaterThanError");
    }
    if (!s.AnyOf.empty()) {
        bool any = false;
        for (const FormatExpr& e : s.AnyOf)
            any = any || Equal(v, Eval(e, o));
        if (!any)
            fail("is none of the values allowed", "ValidationNotAnyOfError");
    }
    if (s.InEnum && a.Enum && !a.Enum->Names.count(v.AsEnum().value))
        fail("is not a value of the enum " + a.Enum->Name, "ValidationNotInEnumError");
    // The value under test is passed as `_` for the expression to use.
    if (s.Expr && !EvalBool(*s.Expr, o, &v))
        fail("does not pass " + s.Expr->Text(), "ValidationExprError");
}

// Evaluates an instance at most once in the usual case: its slot goes from NotRead through Busy to
// the result, which later asks get back. The node must be an object, as its Bits is used to index
// T.Objects.
NodeId Interpreter::Instance(NodeId object, std::size_t index) {
    Object& o = T.Objects[T.Nodes[object].Bits];
    const std::size_t slot = o.Slots + o.Type->Seq.size() + index;
    const NodeId held = T.Children[slot];
    // Busy means that this instance is already being evaluated further up the stack, so its value
    // depends on itself; throwing ends what would be endless recursion.
    if (held == Busy)
        throw Error("the instance " + o.Type->Instances[index].Id + " needs its own value");
    if (held != NotRead)
        return held;
    T.Children[slot] = Busy;
    NodeId id = NotRead;
    if (Call)
        ++Call->Nesting;
    try {
        id = EvaluateInstance(o, index);
    } catch (const BranchStopped&) {
        throw Error("internal: an instance's branch escaped");
    }
    // Back at zero only for the instance the call asked for. Deeper ones stopped by the budget go
    // back to NotRead below, while the outermost is settled by the overload that holds the budget.
    if (Call)
        --Call->Nesting;
    // An instance a call's budget stopped midway is not its value: the next ask tries again.
    T.Children[slot] = Call && !Call->Stop.empty() && Call->Nesting > 0 ? NotRead : id;
    return id;
}

NodeId Interpreter::Instance(NodeId object, std::size_t index, const CallBudget& budget) {
    CallState call;
    call.Budget = budget;
    // The budget counts nodes made from here on: 500 nodes in the tree and a budget of 100 stop
    // the call at 600. A budget of zero means no limit, here and for seconds.
    call.NodeLimit = T.Nodes.size() + budget.MaxNodes;
    if (budget.MaxSeconds > 0)
        call.Deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(budget.MaxSeconds));
    Call = std::move(call);
    // Ends the call on every way out, exceptions included; otherwise later work would run under
    // this call's deadline and node limit.
    struct End {
        std::optional<CallState>& c;
        ~End() { c.reset(); }
    } end{Call};
    NodeId id = Instance(object, index);
    if (Call->Stop.empty() || (IsNode(id) && T.Nodes[id].Kind == NodeKind::Error))
        return id;
    // What a stopped call read is not the instance (a list of the elements read in time
    // would pass for all of them): the instance is the stop.
    Object& o = T.Objects[T.Nodes[object].Bits];
    const std::size_t i = o.Type->Seq.size() + index;
    // A computed value has Start -1, having no place in the file, so the message then names the
    // start of the object's stream.
    const Long at = IsNode(id) && T.Nodes[id].Start >= 0 ? T.Nodes[id].Start : o.Io->Absolute(0);
    id = ErrorNode(&o.Type->Instances[index], Call->Stop + At(at), at, object, static_cast<std::uint32_t>(i));
    // Unlike the nested instances, this one keeps the stop for good: later asks find the error
    // node in the slot.
    T.Children[o.Slots + i] = id;
    return id;
}

// Failures come back as error nodes instead of exceptions, which Instance relies on. The result
// may also be Skipped, when the condition is false.
NodeId Interpreter::EvaluateInstance(Object& o, std::size_t index) {
    const Attribute& a = o.Type->Instances[index];
    const auto i = static_cast<std::uint32_t>(o.Type->Seq.size() + index);
    // The place to blame until the real position is known; it is set again once the instance's
    // stream has been positioned.
    Long at = o.Io->Absolute(0);
    if (Depth >= Limits.MaxDepth)
        return ErrorNode(&a, "the format nests deeper than " + std::to_string(Limits.MaxDepth) + " objects", at, o.Id, i);
    ++Depth;
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{Depth};
    try {
        if (a.If && !EvalBool(*a.If, o))
            return Skipped;
        if (a.Value) {
            // Evaluated before the index into T.Values is taken, because the expression may
            // evaluate other instances that add values of their own.
            Value v = Eval(*a.Value, o);
            const NodeId id = NewNode(&a, NodeKind::Value, 0, o.Id, i);
            T.Nodes[id].Bits = T.Values.size();
            T.Nodes[id].Start = -1;
            if (a.Enum && v.IsInt())
                v = Value(EnumValue{a.Enum, v.AsInt()});
            T.Values.push_back(std::move(v));
            return id;
        }
        Stream* io = o.Io;
        if (a.Io)
            io = Eval(*a.Io, o).AsStream();
        // An instance reads from a stream of its own, so its parent's position stays.
        Stream* own = Keep(*io);
        if (a.Pos)
            own->Seek(EvalInt(*a.Pos, o));
        at = own->Absolute(own->Pos());
        if (a.RepeatKind != Repeat::None) {
            // The list's slot is the instance's own: ParseRepeat fills it.
            const std::size_t slot = o.Slots + i;
            try {
                // Replaces Busy in the slot with the list's id early on, so a repeat-until
                // expression that names this instance gets the elements so far and not the
                // complaint about needing its own value.
                ParseRepeat(o, a, own, slot, i);
            } catch (const BranchStopped&) {
            }
            own->Release();
            return T.Children[slot];
        }
        NodeId out = NotRead;
        try {
            // A stopped branch is not an error here: out keeps the partial object, with the
            // failure recorded inside it.
            ReadOne(o, a, own, o.Id, i, out);
        } catch (const BranchStopped&) {
        }
        if (IsNode(out) && a.Valid.Present())
            Validate(o, a, out);
        own->Release();
        return out;
    } catch (const Error& e) {
        return ErrorNode(&a, e.what() + (a.Value ? std::string() : At(at)), at, o.Id, i);
    }
}

Value Interpreter::EvalInRoot(const Expression& expression) {
    if (!IsNode(T.Root) || T.Nodes[T.Root].Kind != NodeKind::Object)
        throw Error(IsNode(T.Root) ? T.Text(T.Root) : "the file was not read");
    // The root is the first object ParseObject makes, so it is at the front. Without a readable
    // root the check above has already thrown the root's message.
    Scope scope(*this, T.Objects.front());
    return Evaluate(expression, scope);
}

Value Interpreter::ValueOf(NodeId id) {
    const Node& n = T.Nodes[id];
    switch (n.Kind) {
    case NodeKind::Int:
        // Only unsigned values of full width need the unsigned type; narrower ones fit in a signed
        // 64-bit integer, and negative ones were extended when read.
        if (!n.Signed && n.Width == 8)
            return Value(static_cast<std::uint64_t>(n.Bits));
        return Value(static_cast<std::int64_t>(n.Bits));
    case NodeKind::Float: {
        double d;
        std::memcpy(&d, &n.Bits, sizeof d);
        return Value(d);
    }
    case NodeKind::Bool:
        return Value(n.Bits != 0);
    case NodeKind::Enum:
        return Value(EnumValue{n.Attr->Enum, static_cast<std::int64_t>(n.Bits)});
    case NodeKind::Str:
        return Value(T.Strings[n.Bits]);
    case NodeKind::Raw: {
        const RawField& r = T.Raws[n.Bits];
        Bytes bytes(static_cast<std::size_t>(r.Length));
        if (!bytes.empty())
            r.Io->CopyAt(r.Pos, bytes.data(), bytes.size());
        return Value(std::move(bytes));
    }
    case NodeKind::Object:
        return Value(ObjectRef{&T.Objects[n.Bits]});
    case NodeKind::List: {
        // A list still being read is rebuilt at each ask and not cached, as it may have grown
        // since.
        const auto building = Building.find(id);
        if (building != Building.end()) {
            Array items;
            for (NodeId e : *building->second)
                items.push_back(ValueOf(e));
            return Value(std::move(items));
        }
        const auto known = ListValues.find(id);
        if (known != ListValues.end())
            return known->second;
        Array items;
        const std::size_t count = T.ChildrenOf(id).size();
        items.reserve(count);
        for (std::size_t k = 0; k < count; ++k) {
            // A long list is a long wait for a call, though it makes no nodes.
            if (Call && (k & 4095) == 4095)
                CheckClock();
            items.push_back(ValueOf(T.ChildrenOf(id)[k]));
        }
        // Finished lists do not change, so the value is kept and the next expression that uses the
        // list need not build it again.
        return ListValues[id] = Value(std::move(items));
    }
    case NodeKind::Value:
        return T.Values[n.Bits];
    case NodeKind::Error:
    default:
        // Using a failed field raises its message again, so an expression that depends on it fails
        // for the same reason.
        throw Error(T.Strings[n.Bits]);
    }
}

} // namespace kaitai
