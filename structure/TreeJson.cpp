/*
 * Writes a parsed tree, or a single value, as JSON text. Node writes one tree node and goes
 * through Bare and Fields back to itself for what the node holds, while Value does the same for
 * the results of expressions. All of them append to one buffer, Out, which is handed to the sink
 * in pieces as it fills. Instances are evaluated as the writer reaches them, so the tree can grow
 * during the writing, and ids and indexes are looked up anew rather than kept as spans.
 */
#include "structure/TreeJson.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace kaitai {

namespace {

// A threshold, not a limit: it is tested after a node or a piece of a byte field, so Out may be
// longer than this when it is handed over.
constexpr std::size_t FlushAt = std::size_t{1} << 20;

// Numbers are written straight into the text, with no string of their own.
template <class T>
void AppendNumber(std::string& out, T v) {
    // The longest 64-bit integers, such as -9223372036854775808, take 20 characters.
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void AppendJsonString(std::string& out, std::string_view text) {
    static const char digits[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

class JsonWriter {
public:
    // With a null sink nothing is handed over, and Out holds the whole text at the end.
    JsonWriter(Interpreter& interpreter, bool positions, const JsonSink* sink)
        : I(interpreter), Positions(positions), Sink(sink) {}

    std::string Out;

    void Node(NodeId id) {
        // A copy, so nothing added to the tree while this node's children are written can affect
        // it. The type is qualified because Node alone names this method here.
        const kaitai::Node n = I.GetTree()[id];
        if (n.Kind == NodeKind::Error) {
            if (Positions)
                Place(n);
            // Place leaves its brace open, so the error either continues that object or opens one
            // of its own.
            Out += Positions ? ",\"error\":" : "{\"error\":";
            AppendJsonString(Out, I.GetTree().Text(id));
            Out += '}';
            return;
        }
        // A value instance is computed, not read from a place of its own, so it gets no start and
        // size even when positions are asked for.
        if (n.Kind == NodeKind::Value) {
            Value(I.ValueOf(id));
            return;
        }
        if (Positions) {
            Place(n);
            Out += ",\"value\":";
        }
        Bare(id, n);
        if (Positions)
            Out += '}';
        Drain();
    }

    void Value(const kaitai::Value& v) {
        if (v.IsNull())
            Out += "null";
        else if (v.IsBool())
            Out += v.AsBool() ? "true" : "false";
        else if (v.IsUnsigned())
            AppendNumber(Out, v.AsBits());
        else if (v.IsInt())
            AppendNumber(Out, v.AsInt());
        else if (v.IsFloat())
            Float(v.AsFloat());
        else if (v.IsString())
            AppendJsonString(Out, v.AsString());
        else if (v.IsBytes()) {
            const Bytes& b = v.AsBytes();
            Out += '"';
            Hex(b.data(), b.size(), true);
            Out += '"';
        } else if (v.IsArray()) {
            Out += '[';
            bool first = true;
            for (const kaitai::Value& e : v.AsArray()) {
                if (!first)
                    Out += ',';
                first = false;
                Value(e);
            }
            Out += ']';
        } else if (v.IsEnum()) {
            Enum(v.AsEnum().type, v.AsEnum().value);
        } else if (v.IsObject()) {
            // An object is written through its node, so its fields come out as they do in the
            // tree, with their positions if asked for.
            Fields(v.AsObject()->Id);
        } else {
            Stream* s = v.AsStream();
            Out += "{\"pos\":";
            AppendNumber(Out, s->Pos());
            Out += ",\"size\":";
            AppendNumber(Out, s->Size());
            Out += '}';
        }
    }

    // Out is not cleared here: the sink has to take the text out of it, or the same text would be
    // passed again the next time.
    void Drain() {
        if (Sink && Out.size() >= FlushAt)
            (*Sink)(Out);
    }

private:
    Interpreter& I;
    bool Positions;
    const JsonSink* Sink;

    void Place(const kaitai::Node& n) {
        Out += "{\"start\":";
        AppendNumber(Out, n.Start);
        Out += ",\"size\":";
        AppendNumber(Out, static_cast<Long>(n.Size));
    }

    void Float(double d) {
        // JSON has no numbers for NaN and the infinities, so they are written as strings.
        if (std::isnan(d)) {
            Out += "\"NaN\"";
        } else if (std::isinf(d)) {
            Out += d > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        } else {
            char buf[64];
            const auto r = std::to_chars(buf, buf + sizeof buf, d);
            Out.append(buf, r.ptr);
        }
    }

    void Enum(const EnumType* e, std::int64_t value) {
        // The decltype is not evaluated, so a null e is not read through, and the test of e below
        // keeps the empty iterator from being compared. A value without a name is written as a
        // number.
        const auto it = e ? e->Names.find(value) : decltype(e->Names.end()){};
        if (e && it != e->Names.end())
            AppendJsonString(Out, it->second);
        else
            AppendNumber(Out, value);
    }

    // Grows Out once and fills it in place. The first piece has no leading space: two bytes give
    // "41 42", 5 characters, but " 41 42", 6, in a later piece. Testing n as well keeps an empty
    // first piece from shrinking Out by one.
    void Hex(const std::uint8_t* p, std::size_t n, bool first) {
        static const char digits[] = "0123456789ABCDEF";
        const std::size_t at = Out.size();
        Out.resize(at + n * 3 - (first && n ? 1 : 0));
        char* o = Out.data() + at;
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0 || !first)
                *o++ = ' ';
            *o++ = digits[p[i] >> 4];
            *o++ = digits[p[i] & 15];
        }
    }

    void Bare(NodeId id, const kaitai::Node& n) {
        switch (n.Kind) {
        case NodeKind::Int:
            // The same 64 bits read two ways: all ones is -1 when signed and 18446744073709551615
            // when not.
            if (n.Signed)
                AppendNumber(Out, static_cast<std::int64_t>(n.Bits));
            else
                AppendNumber(Out, n.Bits);
            break;
        case NodeKind::Float: {
            double d;
            std::memcpy(&d, &n.Bits, sizeof d);
            Float(d);
            break;
        }
        case NodeKind::Bool:
            Out += n.Bits ? "true" : "false";
            break;
        case NodeKind::Enum:
            Enum(n.Attr->Enum, static_cast<std::int64_t>(n.Bits));
            break;
        case NodeKind::Str:
            AppendJsonString(Out, I.GetTree().Text(id));
            break;
        case NodeKind::Raw: {
            // Large fields are read from the file in pieces, never whole.
            Out += '"';
            const RawField& r = I.GetTree().Raw(id);
            std::vector<std::uint8_t> chunk;
            for (Long done = 0; done < r.Length;) {
                // A field of 100000 bytes is read as 65536 and then 34464. A full piece adds at
                // most 196608 characters, and draining after each one keeps a huge field from
                // piling up in Out.
                const Long want = std::min<Long>(r.Length - done, 1 << 16);
                chunk.resize(static_cast<std::size_t>(want));
                r.Io->CopyAt(r.Pos + done, chunk.data(), chunk.size());
                Hex(chunk.data(), chunk.size(), done == 0);
                done += want;
                Drain();
            }
            Out += '"';
            break;
        }
        case NodeKind::Object:
            Fields(id);
            break;
        case NodeKind::List: {
            Out += '[';
            // By index: an element's instances, evaluated as it is written, grow the
            // children's vector under any span of it.
            const std::size_t count = I.GetTree().ChildrenOf(id).size();
            for (std::size_t k = 0; k < count; ++k) {
                if (k)
                    Out += ',';
                Node(I.GetTree().ChildrenOf(id)[k]);
            }
            Out += ']';
            break;
        }
        // Errors and value instances never get here: Node has written them already.
        default:
            break;
        }
    }

    void Fields(NodeId id) {
        // This reference is held while instances are evaluated, so it relies on the object staying
        // in place as the tree grows. The slots are read through Children by index each time, as
        // that vector may move.
        const Object& o = I.GetTree().ObjectOf(id);
        Out += '{';
        bool first = true;
        auto name = [&](const std::string& key) {
            if (!first)
                Out += ',';
            first = false;
            AppendJsonString(Out, key);
            Out += ':';
        };
        for (std::size_t i = 0; i < o.Type->Seq.size(); ++i) {
            const NodeId child = I.GetTree().Children[o.Slots + i];
            // A field that was skipped or not reached is left out, key and all, rather than
            // written as null.
            if (!IsNode(child))
                continue;
            name(o.Type->Seq[i].Id);
            Node(child);
        }
        for (std::size_t k = 0; k < o.Type->Instances.size(); ++k) {
            NodeId child = NotRead;
            std::string failure;
            // A failing instance becomes an error entry under its own key, and the rest of the
            // object is still written. The key waits until the evaluation is over, so an instance
            // that gives no node leaves no key behind.
            try {
                child = I.Instance(id, k);
            } catch (const Error& e) {
                failure = e.what();
            }
            if (!failure.empty()) {
                name(o.Type->Instances[k].Id);
                Out += "{\"error\":";
                AppendJsonString(Out, failure);
                Out += '}';
            } else if (IsNode(child)) {
                name(o.Type->Instances[k].Id);
                Node(child);
            }
        }
        Out += '}';
    }
};

} // namespace

std::string JsonString(std::string_view text) {
    std::string out;
    // Room for the text and its two quotes; escapes may still make it grow.
    out.reserve(text.size() + 2);
    AppendJsonString(out, text);
    return out;
}

void WriteTreeJson(Interpreter& interpreter, bool positions, const JsonSink& sink) {
    JsonWriter w(interpreter, positions, &sink);
    const NodeId root = interpreter.GetTree().Root;
    if (!IsNode(root))
        w.Out += "null";
    else if (interpreter.GetTree()[root].Kind == NodeKind::Object)
        w.Value(Value(ObjectRef{const_cast<Object*>(&interpreter.GetTree().ObjectOf(root))}));
    else
        w.Node(root);
    w.Out += '\n';
    // Hands over what is left, however short, since Drain passes on only a full buffer.
    sink(w.Out);
}

// With no sink the text comes back in one string, without positions or a closing newline.
std::string ValueJson(Interpreter& interpreter, const Value& value) {
    JsonWriter w(interpreter, false, nullptr);
    w.Value(value);
    return w.Out;
}

} // namespace kaitai
