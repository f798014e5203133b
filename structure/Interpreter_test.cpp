/*
 * Runs the interpreter over small formats and byte strings written in place, and compares the tree
 * with the JSON expected, error nodes included. Most tests go through ParseOf, which loads the
 * format, wraps the bytes in a source that checks each read, and runs the root's seq. Json then
 * walks the tree, and that walk is what evaluates the instances, so error counts and stop reasons
 * that depend on instances are looked at after it. The later tests set limits, budgets or a cancel
 * flag, and check both the message left in the tree and how much work was done before the stop.
 */
#include "structure/Interpreter.h"

#include "structure/FormatLoad.h"
#include "structure/StreamProcess.h"
#include "structure/TreeJson.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <zlib.h>

namespace kaitai {
namespace {

// The tree as one line of JSON. The interpreter is taken by non-const reference because writing
// asks for instances not read yet: the call can add nodes and errors to the parse. With positions,
// each value is wrapped in an object with its start and size.
std::string Json(Interpreter& parse, bool positions = false) {
    std::string out;
    WriteTreeJson(parse, positions, [&](std::string& text) {
        // The string belongs to the writer and comes by non-const reference. Emptying it once its
        // text is taken keeps that text from being added twice if the writer goes on appending to
        // the same string.
        out += text;
        text.clear();
    });
    // Drops one final newline, so that the expected strings need not end in one; the test for
    // empty comes first because back() on an empty string is undefined.
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// Bytes from a list of values 0-255, or text.
Bytes B(std::initializer_list<int> values) {
    Bytes b;
    // The cast keeps the low eight bits, so a value outside 0-255 would wrap without a word: 256
    // would become 0.
    for (int v : values)
        b.push_back(static_cast<std::uint8_t>(v));
    return b;
}
// A literal passed here turns into a string_view that ends at its first zero byte. Data with zeros
// inside are therefore written as a list, as in {'h', 'i', 0, 7}, which picks the other overload.
Bytes B(std::string_view text) {
    return Bytes(text.begin(), text.end());
}
// Joins the parts in the order given, for data that mix listed bytes with runs such as Bytes(8,
// 0xFF).
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Loads a format from its text. A text that does not load is reported with the loader's message
// and the text itself, but EXPECT_TRUE does not end the test, so the pointer returned can then be
// null.
std::shared_ptr<const FormatFile> Load(const std::string& ksy) {
    LoadError error;
    auto f = LoadFormatText(ksy, "t.ksy", {}, error);
    EXPECT_TRUE(f) << error.Message() << "\n" << ksy;
    return f;
}

// A source that fails the test on any read outside its bytes, and counts what it reads.
class CheckedSource : public Source {
public:
    explicit CheckedSource(Bytes data) : Data(std::move(data)) {}
    Long Size() const override { return static_cast<Long>(Data.size()); }
    // Small blocks, so that a parse reads often.
    std::shared_ptr<const Bytes> BlockAt(Long at, Long& first) override {
        // An offset equal to the size is already outside: a block must hold the byte asked for.
        // The failure is recorded and the call still goes on.
        EXPECT_TRUE(at >= 0 && at < Size()) << "a block at " << at;
        Counted();
        // Rounds down to a multiple of 16 and cuts the block at the end of the data. In 40 bytes,
        // offset 37 gives first = 32 and a block of 8.
        first = at / 16 * 16;
        const Long n = std::min<Long>(16, Size() - first);
        // The block is a copy with its own lifetime, so a caller may hold it however long it
        // likes.
        return std::make_shared<const Bytes>(Data.begin() + first, Data.begin() + first + n);
    }
    void Copy(Long at, std::uint8_t* out, std::size_t n) override {
        // Unlike a block, a copy may end exactly at the size, and a copy of no bytes at the very
        // end passes.
        EXPECT_TRUE(at >= 0 && at + static_cast<Long>(n) <= Size()) << "a read of " << n << " at " << at;
        Counted();
        std::copy_n(Data.data() + at, n, out);
    }
    // Called by both ways of reading. The flag is set by the one read whose number equals
    // CancelAfter; since the count is raised before the comparison, the default of 0 is not
    // matched and nothing is cancelled.
    void Counted() {
        if (++Reads == CancelAfter && Cancel)
            Cancel->store(true);
    }
    // The data stand for the whole file, so an offset in the source is the offset in the file that
    // nodes and messages show.
    Long Absolute(Long at) const override { return at; }

    Bytes Data;
    // Blocks and copies together. It is a plain int, so a test whose parse runs on another thread
    // may look at it only after joining that thread.
    int Reads = 0;
    int CancelAfter = 0;
    // Not owned: the flag has to live as long as the source may still be read.
    std::atomic<bool>* Cancel = nullptr;
};

// A finished parse with its source, kept under its own type so that a test can look at the read
// count. The interpreter can be neither copied nor moved, and holding it by unique_ptr is what
// lets this struct be returned by value.
struct Parsed {
    std::shared_ptr<CheckedSource> Source;
    std::unique_ptr<Interpreter> Parse;
};

// Loads, parses and hands over the result. Only the root's seq has been read on return; instances
// are still waiting, and the limits given here go on applying to them until SetLimits changes
// them.
Parsed ParseOf(const std::string& ksy, const Bytes& data, ParseLimits limits = {}) {
    Parsed p;
    p.Source = std::make_shared<CheckedSource>(data);
    p.Parse = std::make_unique<Interpreter>(Load(ksy), p.Source, limits);
    p.Parse->Run();
    return p;
}

// The head most formats start with: little-endian numbers and UTF-8 text unless a field says
// otherwise. It ends in a newline, so what is appended must start at the left margin with a
// top-level key such as seq.
const std::string Le = "meta:\n  id: t\n  endian: le\n  encoding: UTF-8\n";

// One format, its input and the JSON it must give. broken tells whether the parse must count at
// least one error; the name labels the failure message.
struct Case {
    const char* name;
    std::string ksy;
    Bytes data;
    std::string json;
    bool broken = false;
};

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Parsed p = ParseOf(c.ksy, c.data);
        // The JSON comes before the error count because writing it evaluates the instances, and a
        // failing one raises the count. Both checks let the loop go on, so one bad case does not
        // hide those after it.
        EXPECT_EQ(Json(*p.Parse), c.json) << c.name;
        EXPECT_EQ(p.Parse->Errors() > 0, c.broken) << c.name;
    }
}

// Values at the edges of each width. The bytes 34 12 as u2 and 12 34 as u2be both give 0x1234 =
// 4660, and eight bytes of FF give 2^64 - 1, which a signed 64-bit value could not hold. JSON has
// no numbers for NaN and the infinities, so they are written as strings. In the short read, a
// keeps its value and only b becomes an error.
TEST(Interpreter, ReadsEveryIntegerAndFloatType) {
    const Bytes f4 = B({0x00, 0x00, 0xC0, 0x3F});                       // 1.5
    // Stored least significant byte first, so the sign and exponent come last. An exponent of all
    // ones with a nonzero fraction is NaN; with a zero fraction, as in the next constant, it is an
    // infinity.
    const Bytes f8 = B({0, 0, 0, 0, 0, 0, 0xF8, 0x7F});                 // NaN
    const Bytes inf = B({0, 0, 0, 0, 0, 0, 0xF0, 0xFF});                // -Infinity
    RunCases({
        {"unsigned", Le + "seq:\n  - {id: a, type: u1}\n  - {id: b, type: u2}\n  - {id: c, type: u2be}\n"
                          "  - {id: d, type: u4be}\n  - {id: e, type: u8}\n",
         Cat({B({0xFF, 0x34, 0x12, 0x12, 0x34, 0xDE, 0xAD, 0xBE, 0xEF}), Bytes(8, 0xFF)}),
         R"j({"a":255,"b":4660,"c":4660,"d":3735928559,"e":18446744073709551615})j"},
        {"signed", Le + "seq:\n  - {id: a, type: s1}\n  - {id: b, type: s2be}\n  - {id: c, type: s4}\n"
                        "  - {id: d, type: s8be}\n",
         Cat({B({0xFF, 0x80, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x80}), Bytes(7, 0)}),
         R"j({"a":-1,"b":-32768,"c":-2,"d":-9223372036854775808})j"},
        {"floats", Le + "seq:\n  - {id: a, type: f4}\n  - {id: b, type: f8}\n  - {id: c, type: f8}\n"
                        "  - {id: d, type: f4be}\n",
         Cat({f4, f8, inf, B({0x7F, 0x80, 0, 0})}), R"j({"a":1.5,"b":"NaN","c":"-Infinity","d":"Infinity"})j"},
        {"a short read", Le + "seq:\n  - {id: a, type: u2}\n  - {id: b, type: u4}\n", B({1, 0, 2}),
         R"j({"a":1,"b":{"error":"end of stream: 4 bytes wanted at 2, 1 left (at offset 2)"}})j", true},
    });
}

// Big-endian fields take the high bits first: 101, 1, 0011 give 5, true and 3, then d takes AB and
// the high half of CD, 0xABC = 2748. Little-endian fields take the low bits first: 011, 0, 1011
// give 3, false and 11, then d has AB as its low byte and the low half of CD above it, 0xDAB =
// 3499. In both, four bits of CD are left over and dropped, so that e reads 07. A field of one bit
// is a boolean.
TEST(Interpreter, ReadsBitFieldsInBothOrders) {
    // 0xB3 = 1011 0011
    RunCases({
        {"big-endian bits", Le + "seq:\n  - {id: a, type: b3}\n  - {id: b, type: b1}\n  - {id: c, type: b4}\n"
                                 "  - {id: d, type: b12}\n  - {id: e, type: u1}\n",
         B({0xB3, 0xAB, 0xCD, 0x07}), R"j({"a":5,"b":true,"c":3,"d":2748,"e":7})j"},
        {"little-endian bits", "meta:\n  id: t\n  bit-endian: le\nseq:\n  - {id: a, type: b3}\n  - {id: b, type: b1}\n"
                               "  - {id: c, type: b4}\n  - {id: d, type: b12}\n  - {id: e, type: u1}\n",
         B({0xB3, 0xAB, 0xCD, 0x07}), R"j({"a":3,"b":false,"c":11,"d":3499,"e":7})j"},
        // A byte type after bits starts at the next whole byte.
        {"alignment", Le + "seq:\n  - {id: a, type: b2}\n  - {id: b, type: u1}\n  - {id: c, type: b64}\n",
         Cat({B({0xC0, 0x09}), Bytes(8, 0xFF)}), R"j({"a":3,"b":9,"c":18446744073709551615})j"},
        {"a suffix beats meta", Le + "seq:\n  - {id: a, type: b4le}\n  - {id: b, type: b4le}\n", B({0x21}),
         R"j({"a":1,"b":2})j"},
    });
}

// What ends a string, what is left out of it and where the next field starts. With consume: false
// the comma stays in the stream, so b reads it as 44. In the UTF-16LE case two zero bytes meet at
// offsets 1 and 2, but they belong to different units (00 61 and 01 00): the search must go by
// whole units, or the string would end too early and lose its second character.
TEST(Interpreter, EndsStringsAsTheirOptionsSay) {
    RunCases({
        {"size", Le + "seq:\n  - {id: a, type: str, size: 3}\n", B("abcd"), R"j({"a":"abc"})j"},
        {"strz", Le + "seq:\n  - {id: a, type: strz}\n  - {id: b, type: u1}\n", B({'h', 'i', 0, 7}),
         R"j({"a":"hi","b":7})j"},
        {"consume: false leaves the terminator",
         Le + "seq:\n  - {id: a, type: str, terminator: 0x2C, consume: false}\n  - {id: b, type: u1}\n", B("ab,"),
         R"j({"a":"ab","b":44})j"},
        {"include: true keeps it", Le + "seq:\n  - {id: a, type: str, terminator: 0x2C, include: true}\n", B("ab,"),
         R"j({"a":"ab,"})j"},
        {"eos-error: false takes the rest", Le + "seq:\n  - {id: a, type: strz, eos-error: false}\n", B("abc"),
         R"j({"a":"abc"})j"},
        {"a missing terminator", Le + "seq:\n  - {id: a, type: strz}\n", B("abc"),
         R"j({"a":{"error":"the terminator 0x00 is not found before the end of the stream (at offset 0)"}})j", true},
        {"pad-right", Le + "seq:\n  - {id: a, type: str, size: 6, pad-right: 0x20}\n  - {id: b, type: u1}\n",
         B("ab c  \x05"), R"j({"a":"ab c","b":5})j"},
        // Within a size, a terminator ends the value, and padding is stripped only without one.
        {"terminator within size", Le + "seq:\n  - {id: a, type: str, size: 6, terminator: 0x2E, pad-right: 0x2E, include: true}\n",
         B("ab...."), R"j({"a":"ab."})j"},
        {"UTF-16LE strz ends at a zero unit", "meta:\n  id: t\n  encoding: UTF-16LE\nseq:\n  - {id: a, type: strz}\n  - {id: b, type: strz}\n",
         B({'a', 0, 0, 1, 0, 0, 'b', 0, 0, 0}), "{\"a\":\"a\xC4\x80\",\"b\":\"b\"}"},
        {"ISO-8859-1", Le + "seq:\n  - {id: a, type: str, size: 2, encoding: ISO-8859-1}\n", B({'e', 0xE9}),
         "{\"a\":\"e\xC3\xA9\"}"},
        {"Shift_JIS", Le + "seq:\n  - {id: a, type: str, size: 2, encoding: SHIFT_JIS}\n", B({0x82, 0xA0}),
         "{\"a\":\"\xE3\x81\x82\"}"},
        {"not UTF-8", Le + "seq:\n  - {id: a, type: str, size: 2}\n", B({0xC3, 0x28}),
         R"j({"a":{"error":"the bytes are not UTF-8 (at offset 0)"}})j", true},
    });
}

// Bytes are shown as hex pairs with a space between them. The literal for the contents case is
// split after \x7F because E is a hex digit and would otherwise be read as part of the escape. In
// the wrong contents case n is missing from the JSON: the rest of an object's seq is not read once
// a field fails.
TEST(Interpreter, ReadsBytesAndContents) {
    RunCases({
        {"size, terminator, size-eos",
         Le + "seq:\n  - {id: a, size: 2}\n  - {id: b, terminator: 0}\n  - {id: c, size-eos: true}\n",
         B({0xAB, 0x01, 0x0C, 0x00, 0xFF, 0x10}), R"j({"a":"AB 01","b":"0C","c":"FF 10"})j"},
        {"contents", Le + "seq:\n  - {id: m, contents: [0x7F, 'EL']}\n", B("\x7F" "EL"), R"j({"m":"7F 45 4C"})j"},
        {"wrong contents", Le + "seq:\n  - {id: m, contents: 'PK'}\n  - {id: n, type: u1}\n", B("PX!"),
         R"j({"m":{"error":"not the expected contents: 50 4B expected, 50 58 found (at offset 0)"}})j", true},
    });
}

// Elements of a list stand side by side in the JSON, and a field that is not read leaves no key.
// The repeat-until case keeps the element that ended it, so the 0 is the last of [5,6,0] and b
// starts after it. With _index + 1 as the size, the two elements take one and two bytes.
TEST(Interpreter, RepeatsSwitchesAndEnums) {
    // A record whose first byte chooses the type of its second field. The bytes 1 34 12 make a
    // word with 4660, 2 'o' 'k' 0 a text, and 9 7 takes the default: 9 is not in the enum, so k
    // stays a number there.
    const std::string rec = "types:\n  rec:\n    seq:\n      - {id: k, type: u1, enum: kind}\n"
                            "      - id: v\n        type:\n          switch-on: k\n          cases:\n"
                            "            'kind::word': u2\n            'kind::text': strz\n            _: u1\n"
                            "enums:\n  kind:\n    1: word\n    2: text\n";
    RunCases({
        {"eos", Le + "seq:\n  - {id: a, type: u1, repeat: eos}\n", B({1, 2, 3}), R"j({"a":[1,2,3]})j"},
        {"expr with _index", Le + "seq:\n  - {id: n, type: u1}\n  - {id: a, size: _index + 1, repeat: expr, repeat-expr: n}\n",
         B({2, 0xA, 0xB, 0xC}), R"j({"n":2,"a":["0A","0B 0C"]})j"},
        {"until with _", Le + "seq:\n  - {id: a, type: u1, repeat: until, repeat-until: _ == 0}\n  - {id: b, type: u1}\n",
         B({5, 6, 0, 9}), R"j({"a":[5,6,0],"b":9})j"},
        {"switch on an enum, a default, and names or numbers",
         Le + "seq:\n  - {id: r, type: rec, repeat: eos}\n" + rec, B({1, 0x34, 0x12, 2, 'o', 'k', 0, 9, 7}),
         R"j({"r":[{"k":"word","v":4660},{"k":"text","v":"ok"},{"k":9,"v":7}]})j"},
        {"no case and no default: the field is left out",
         Le + "seq:\n  - {id: k, type: u1}\n  - id: v\n    type:\n      switch-on: k\n      cases:\n        1: u1\n  - {id: w, type: u1}\n",
         B({3, 4}), R"j({"k":3,"w":4})j"},
        {"no case with a size: bytes",
         Le + "seq:\n  - {id: k, type: u1}\n  - id: v\n    size: 2\n    type:\n      switch-on: k\n      cases:\n        1: u1\n",
         B({3, 4, 5}), R"j({"k":3,"v":"04 05"})j"},
        {"if false is left out", Le + "seq:\n  - {id: a, type: u1}\n  - {id: b, type: u1, if: a > 1}\n  - {id: c, type: u1}\n",
         B({1, 2}), R"j({"a":1,"c":2})j"},
    });
}

// In the data, n is 2, the offsets are 5 and 7, and the items' tags stand at 3 and 4. Each item
// finds its body through its parameter i, the offset list of its parent and the root's stream:
// item 0 reads 16 at offset 5, item 1 reads 32 at offset 7.
TEST(Interpreter, InstancesReadAtTheirPositionsWhenAsked) {
    const std::string ksy = Le + "seq:\n  - {id: n, type: u1}\n  - {id: offs, type: u1, repeat: expr, repeat-expr: n}\n"
                                 "  - {id: items, type: item(_index), repeat: expr, repeat-expr: n}\n"
                                 "types:\n  item:\n    params:\n      - {id: i, type: u1}\n"
                                 "    seq:\n      - {id: tag, type: u1}\n"
                                 "    instances:\n      body:\n        pos: _parent.offs[i]\n        io: _root._io\n        type: u2\n"
                                 "      half:\n        value: body / 2\n"
                                 "instances:\n  last:\n    pos: _io.size - 1\n    type: u1\n"
                                 "  nothing:\n    value: 1\n    if: false\n"
                                 "  broken:\n    pos: 100\n    type: u1\n";
    Parsed p = ParseOf(ksy, B({2, 5, 7, 0xA, 0xB, 0x10, 0, 0x20, 0}));
    Interpreter& parse = *p.Parse;
    // A reference, not a copy: it shows the nodes added by the calls that follow.
    const Tree& tree = parse.GetTree();
    // Nothing is read for an instance until it is asked for.
    const auto& root = tree.ObjectOf(tree.Root);
    // An object's slots hold its seq fields first and its instances after them. The root has three
    // fields, n, offs and items, so slot 3 is the instance last.
    EXPECT_EQ(tree.Children[root.Slots + 3], NotRead);
    EXPECT_EQ(Json(parse), R"j({"n":2,"offs":[5,7],"items":[{"tag":10,"body":16,"half":8},{"tag":11,"body":32,"half":16}],)j"
                           R"j("last":0,"broken":{"error":"seek to 100 outside a stream of 9 bytes (at offset 0)"}})j");
    // The one error is broken, which seeks to 100 in 9 bytes. It was made while the JSON was
    // written, and nothing, whose condition is false, is no error.
    EXPECT_EQ(parse.Errors(), 1u);
    // Kept once read.
    const NodeId last = parse.Instance(tree.Root, 0);
    // The same node comes back, not a second one. The index counts instances alone, so last is 0
    // here although its slot is 3.
    EXPECT_EQ(parse.Instance(tree.Root, 0), last);
    EXPECT_EQ(tree[last].Start, 8);
    EXPECT_EQ(tree.Path(tree.ChildrenOf(tree.ChildrenOf(tree.Root)[2])[1]), "items[1]");
    // Index 0 is body, the item's first instance; its parameter does not count. The path goes
    // through the item although the bytes lie elsewhere in the file.
    EXPECT_EQ(tree.Path(parse.Instance(tree.ChildrenOf(tree.ChildrenOf(tree.Root)[2])[1], 0)), "items[1].body");
}

// A body with a size is read from a stream of just those bytes, so a failure inside cannot move
// the position of the outer list.
TEST(Interpreter, AFailureInASubstreamStaysInside) {
    const std::string ksy = Le + "seq:\n  - {id: chunks, type: chunk, repeat: eos}\n"
                                 "types:\n  chunk:\n    seq:\n      - {id: len, type: u1}\n      - {id: body, type: body, size: len}\n"
                                 "  body:\n    seq:\n      - {id: a, type: u1}\n      - {id: b, type: u2}\n      - {id: c, type: u1}\n";
    // The second chunk's body holds 2 bytes where 4 are read: its b fails, and the third
    // chunk is still read, where the second's size says it starts.
    Parsed p = ParseOf(ksy, B({4, 1, 2, 0, 3, 2, 9, 9, 4, 5, 6, 0, 7}));
    // b fails at 1 within its two-byte stream, while the offset in the message is that of the
    // file: the body starts at 6, so 6 + 1 = 7. The c after it is not read.
    EXPECT_EQ(Json(*p.Parse),
              R"j({"chunks":[{"len":4,"body":{"a":1,"b":2,"c":3}},{"len":2,"body":{"a":9,"b":{"error":"end of stream: 2 bytes wanted at 1, 1 left (at offset 7)"}}},)j"
              R"j({"len":4,"body":{"a":5,"b":6,"c":7}}]})j");
    EXPECT_EQ(p.Parse->Errors(), 1u);
    // Compares only the beginning; 95 is the length of the expected text and has to change with
    // it. The list's size of 13 is the sum of its chunks, 5 + 3 + 5.
    EXPECT_EQ(Json(*p.Parse, true).substr(0, 95),
              R"j({"chunks":{"start":0,"size":13,"value":[{"start":0,"size":5,"value":{"len":{"start":0,"size":1,)j");
}

// Fields read from processed bytes still point into the file when the process keeps each byte in
// its place, as xor does. FE FF becomes 01 00, so a is 1 and stands at 2; FD FF becomes 02 00, so
// b is 2 and stands at 4.
TEST(Interpreter, PositionsAreWhereTheBytesCameFrom) {
    const std::string ksy = Le + "seq:\n  - {id: pad, size: 2}\n  - {id: inner, type: pair, size: 4, process: xor(0xFF)}\n"
                                 "types:\n  pair:\n    seq:\n      - {id: a, type: u2}\n      - {id: b, type: u2}\n";
    Parsed p = ParseOf(ksy, B({0, 0, 0xFE, 0xFF, 0xFD, 0xFF}));
    EXPECT_EQ(Json(*p.Parse, true),
              R"j({"pad":{"start":0,"size":2,"value":"00 00"},"inner":{"start":2,"size":4,"value":)j"
              R"j({"a":{"start":2,"size":2,"value":1},"b":{"start":4,"size":2,"value":2}}}})j");
}

// Packs data in the zlib format, header and checksum included, as the zlib process expects them.
Bytes Deflate(const Bytes& data) {
    uLongf n = compressBound(data.size());
    Bytes out(n);
    // n goes in as the room in out, the worst case from compressBound, and comes back as the bytes
    // written; the resize after it cuts off the unused rest.
    compress(out.data(), &n, data.data(), data.size());
    out.resize(n);
    return out;
}

// The key of xor repeats over the data: 1 2 1 with the key [1, 2] gives three zeros. Rotation
// brings the bits pushed out back in at the other end: 0x81 left by 1 is 0x03, and 0x0F right by 3
// is 0xE1.
TEST(Interpreter, ProcessesBytes) {
    const Bytes packed = Deflate(B("hello, hello, hello"));
    // The packed length is stored in one byte, so the text has to pack into at most 255 bytes.
    // after shows that the outer stream goes on behind the packed bytes, whatever their unpacked
    // length.
    const std::string zlibKsy = Le + "seq:\n  - {id: n, type: u1}\n  - {id: z, type: str, size: n, process: zlib}\n"
                                     "  - {id: after, type: u1}\n";
    RunCases({
        {"xor with a byte", Le + "seq:\n  - {id: a, size: 2, process: xor(0x0F)}\n", B({0xF0, 0x0F}), R"j({"a":"FF 00"})j"},
        {"xor with bytes", Le + "seq:\n  - {id: a, size: 3, process: 'xor([1, 2])'}\n", B({1, 2, 1}), R"j({"a":"00 00 00"})j"},
        {"rol and ror", Le + "seq:\n  - {id: a, size: 1, process: rol(1)}\n  - {id: b, size: 1, process: ror(3)}\n",
         B({0x81, 0x0F}), R"j({"a":"03","b":"E1"})j"},
        {"zlib", zlibKsy, Cat({B({static_cast<int>(packed.size())}), packed, B({7})}),
         R"({"n":)" + std::to_string(packed.size()) + R"(,"z":"hello, hello, hello","after":7})"},
        {"not zlib", Le + "seq:\n  - {id: z, size: 3, process: zlib}\n", B({1, 2, 3}),
         R"j({"z":{"error":"zlib: incorrect header check (at offset 0)"}})j", true},
    });
    // Data that inflate beyond the bound are refused.
    const Bytes bomb = Deflate(Bytes(std::size_t{1} << 20, 0));
    // One mebibyte of zeros against a bound of 64 KiB is refused with an exception; without a
    // bound of the caller's own, the same data unpack in full.
    EXPECT_THROW(ProcessZlib(bomb, std::size_t{1} << 16), Error);
    EXPECT_EQ(ProcessZlib(bomb).size(), std::size_t{1} << 20);
}

// A value of 5 against each kind of rule. The value was read without trouble, yet a failed rule
// puts an error node in its place, at the offset of the field.
TEST(Interpreter, ChecksValid) {
    // The field is written in block form and left open, so that each case can add its lines at the
    // same indent; the enum case then closes it with a top-level key of its own.
    const std::string head = Le + "seq:\n  - id: a\n    type: u1\n";
    struct {
        const char* valid;
        std::string error;
    } cases[] = {
        {"    valid: 3\n", "not valid: 5 is not 3"},
        {"    valid: {min: 6}\n", "not valid: 5 is less than 6"},
        {"    valid: {max: 4}\n", "not valid: 5 is greater than 4"},
        {"    valid: {any-of: [1, 2]}\n", "not valid: 5 is none of the values allowed"},
        {"    valid: {expr: _ % 2 == 0}\n", "not valid: 5 does not pass _ % 2 == 0"},
        {"    enum: e\n    valid: {in-enum: true}\nenums:\n  e:\n    1: one\n", "not valid: 5 is not a value of the enum e"},
    };
    for (const auto& c : cases) {
        Parsed p = ParseOf(head + c.valid, B({5}));
        EXPECT_EQ(Json(*p.Parse), "{\"a\":{\"error\":\"" + c.error + " (at offset 0)\"}}") << c.valid;
    }
    // Several rules on one field must all hold: 5 lies between 1 and 9 and is among the values
    // allowed.
    Parsed ok = ParseOf(head + "    valid: {min: 1, max: 9, any-of: [4, 5]}\n", B({5}));
    EXPECT_EQ(Json(*ok.Parse), R"j({"a":5})j");
    EXPECT_EQ(ok.Parse->Errors(), 0u);
}

// The order of body depends on two bytes already read by its parent, and inner, which names no
// order, takes that of body. When no case fits, body itself is the error, at offset 2 where it
// would have started, and none of its fields is read.
TEST(Interpreter, ChoosesTheByteOrderAtRunTime) {
    const std::string ksy = "meta:\n  id: t\nseq:\n  - {id: mark, size: 2}\n  - {id: body, type: body}\n"
                            "types:\n  body:\n    meta:\n      endian:\n        switch-on: _parent.mark\n"
                            "        cases:\n          '[0x49, 0x49]': le\n          '[0x4D, 0x4D]': be\n"
                            "    seq:\n      - {id: v, type: u2}\n      - {id: inner, type: inner}\n"
                            "    types:\n      inner:\n        seq:\n          - {id: w, type: u2}\n";
    RunCases({
        {"II", ksy, B({'I', 'I', 1, 0, 2, 0}), R"j({"mark":"49 49","body":{"v":1,"inner":{"w":2}}})j"},
        {"MM", ksy, B({'M', 'M', 0, 1, 0, 2}), R"j({"mark":"4D 4D","body":{"v":1,"inner":{"w":2}}})j"},
        {"neither", ksy, B({'X', 'X', 0, 1}),
         R"j({"mark":"58 58","body":{"error":"no case of meta/endian fits [0x58, 0x58] (at offset 2)"}})j", true},
    });
}

// Expressions evaluated after the parse, as if they were value instances of the root. With n = 2,
// up is 2 + 2 = 4. _sizeof gives the bytes a node was read from, while sizeof<item> is worked out
// from the type alone.
TEST(Interpreter, ExpressionsSeeTheTree) {
    const std::string ksy = Le + "seq:\n  - {id: n, type: u1}\n  - {id: items, type: item, repeat: expr, repeat-expr: n}\n"
                                 "types:\n  item:\n    seq:\n      - {id: v, type: u2}\n"
                                 "    instances:\n      up:\n        value: _parent.n + _root.n\n";
    Parsed p = ParseOf(ksy, B({2, 1, 0, 0xFF, 0xFF}));
    Interpreter& parse = *p.Parse;
    const struct {
        const char* expression;
        const char* json;
    } cases[] = {
        {"items[1].v", "65535"},
        {"items.size", "2"},
        {"items[0].up", "4"},
        {"items[0]._sizeof", "2"},
        {"_io.size", "5"},
        {"sizeof<item>", "2"},
        {"_root.items.last.v", "65535"},
        {"n._sizeof", "1"},
        {"items[1].v._sizeof", "2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueJson(parse, parse.EvalInRoot(Parse(c.expression))), c.json) << c.expression;
    // A name the root does not have is thrown to the caller; there is no field here whose node
    // could carry the error.
    EXPECT_THROW(parse.EvalInRoot(Parse("nothing_here")), Error);
}

// a needs b, and b needs a while a is still being evaluated. That second request must fail instead
// of recursing without end, and the message names a in both nodes. The formats reads no bytes, so
// empty data will do.
TEST(Interpreter, InstancesThatNeedThemselvesFail) {
    Parsed p = ParseOf(Le + "instances:\n  a:\n    value: b\n  b:\n    value: a + 1\n", {});
    EXPECT_EQ(Json(*p.Parse), R"j({"a":{"error":"the instance a needs its own value"},"b":{"error":"the instance a needs its own value"}})j");
}

// The limits: each stops what it must, says so in the tree, and nothing is read outside
// the file.
TEST(Interpreter, AHugeSizeReadsNothing) {
    // Position 1 plus this size does not fit in 64 signed bits, so the size has to be compared
    // with the bytes left, not added to the position. The source would also report any read past
    // its three bytes. c does not appear, since b failed before it.
    Parsed p = ParseOf(Le + "seq:\n  - {id: a, type: u1}\n  - {id: b, size: 0x7FFFFFFFFFFFFFFF}\n"
                        "  - {id: c, type: u1, repeat: expr, repeat-expr: 0x10000000000}\n",
                   B({1, 2, 3}));
    EXPECT_EQ(Json(*p.Parse),
              R"j({"a":1,"b":{"error":"end of stream: 9223372036854775807 bytes wanted at 1, 2 left (at offset 1)"}})j");
    // A count of 2^40 is only an upper limit: the list keeps the two elements it could read, then
    // the error, and ends there.
    Parsed r = ParseOf(Le + "seq:\n  - {id: c, type: u1, repeat: expr, repeat-expr: 0x10000000000}\n", B({1, 2}));
    EXPECT_EQ(Json(*r.Parse), R"j({"c":[1,2,{"error":"end of stream: 1 bytes wanted at 2, 0 left (at offset 2)"}]})j");
}

// The root's id is t, so next is another t inside itself. It reads no bytes, hence the end of the
// data would not stop it; only the depth does. One error is counted: the objects around the
// deepest one stay ordinary objects.
TEST(Interpreter, DeepRecursionStopsAtTheDepthBudget) {
    ParseLimits limits;
    limits.MaxDepth = 20;
    Parsed p = ParseOf(Le + "seq:\n  - {id: next, type: t}\n", B({1}), limits);
    const std::string json = Json(*p.Parse);
    EXPECT_NE(json.find(R"j({"next":{"next":{"next":)j"), std::string::npos);
    EXPECT_NE(json.find("the format nests deeper than 20 objects"), std::string::npos) << json;
    EXPECT_EQ(p.Parse->Errors(), 1u);
}

// An element of no bytes leaves the position where it was, so the end of the stream would not
// come. The first element is kept, and an error takes the place of the second.
TEST(Interpreter, ARepeatWithoutProgressStops) {
    Parsed p = ParseOf(Le + "seq:\n  - {id: a, type: empty, repeat: eos}\ntypes:\n  empty: {}\n", B({1, 2}));
    EXPECT_EQ(Json(*p.Parse), R"j({"a":[{},{"error":"repeat makes no progress: element 0 reads no bytes (at offset 0)"}]})j");
}

// With a count given, elements of no bytes are allowed, and the list would run to 2^40 of them. A
// budget differs from a broken file in that it ends everything: b is not read, and c, asked for
// later, gets the same message instead of a value.
TEST(Interpreter, TheNodeAndTimeBudgetsStopTheWholeParse) {
    const std::string ksy = Le + "seq:\n  - {id: a, type: empty, repeat: expr, repeat-expr: 0x10000000000}\n"
                                 "  - {id: b, type: u1}\ntypes:\n  empty: {}\n"
                                 "instances:\n  c:\n    pos: 0\n    type: u1\n";
    ParseLimits nodes;
    nodes.MaxNodes = 1000;
    Parsed p = ParseOf(ksy, B({1}), nodes);
    EXPECT_EQ(p.Parse->Stopped(), "the parse was stopped: the tree reached its budget of 1000 nodes");
    const std::string json = Json(*p.Parse);
    EXPECT_TRUE(json.ends_with(
              R"j(the tree reached its budget of 1000 nodes (at offset 0)"}],"c":{"error":"the parse was stopped: the tree reached its budget of 1000 nodes (at offset 0)"}})j"))
        << json.substr(json.size() - 200);
    // The limit can be passed by a few nodes, since the stop is itself recorded in nodes; the
    // margin here is ten.
    EXPECT_LE(p.Parse->GetTree().Nodes.size(), 1010u);

    ParseLimits time;
    // A nanosecond has passed by the first look at the clock, so the outcome does not depend on
    // the speed of the machine.
    time.MaxSeconds = 1e-9;
    Parsed t = ParseOf(ksy, B({1}), time);
    EXPECT_NE(t.Parse->Stopped().find("it ran longer than its budget"), std::string::npos) << t.Parse->Stopped();
}

// The parse itself finishes under the default limits; the lower ones, set afterwards, meet the
// instance when the JSON asks for it. The budget of 50 is for the whole tree, so the nodes already
// there count towards it.
TEST(Interpreter, InstancesAskedLaterRunUnderTheLimitsSetThen) {
    ParseLimits few;
    few.MaxNodes = 50;
    Parsed p = ParseOf(Le + "seq:\n  - {id: a, type: u1}\ninstances:\n  many:\n    pos: 0\n    type: u1\n"
                          "    repeat: expr\n    repeat-expr: 1000\n",
                       Bytes(1000, 1));
    p.Parse->SetLimits(few);
    const std::string json = Json(*p.Parse);
    EXPECT_NE(json.find("the tree reached its budget of 50 nodes"), std::string::npos) << json.substr(0, 100);
}

// An instance asked for under a budget of its own (as a window asks, on its own thread)
// stops alone: its node says why, what it needed and did not finish is asked again
// later, and the calls after it have their whole budget, whatever became of the parse's
// own time budget and cancel flag.
TEST(Interpreter, AnInstanceUnderABudgetStopsAloneSayingWhy) {
    Parsed p = ParseOf(Le + R"(seq:
  - {id: a, type: u1}
instances:
  endless:
    pos: 0
    type: nothing
    repeat: expr
    repeat-expr: 4000000000
  needs_it:
    value: endless.size + 1
  small:
    pos: 0
    type: u1
types:
  nothing: {}
)",
                       B({7}));
    const Tree& t = p.Parse->GetTree();
    // The order in which the format declares the instances, which is the index Instance takes.
    const std::size_t endless = 0, needsIt = 1, small = 2;
    // Looks at a slot without evaluating anything, as a call to Instance would. The 1 steps over
    // the single seq field, a.
    auto slot = [&](std::size_t instance) { return t.ChildrenOf(t.Root)[1 + instance]; };

    CallBudget few;
    few.MaxNodes = 500;
    const std::size_t before = t.Nodes.size();
    // needs_it asks for endless, and that inner evaluation uses up the 500 nodes. The instance
    // asked for keeps the error; the one it needed goes back to not read, so a later call can
    // start it again.
    const NodeId stopped = p.Parse->Instance(t.Root, needsIt, few);
    ASSERT_EQ(t[stopped].Kind, NodeKind::Error);
    EXPECT_NE(t.Text(stopped).find("the evaluation was stopped: it made more than its budget of 500 nodes"),
              std::string::npos) << t.Text(stopped);
    EXPECT_LE(t.Nodes.size(), before + 510);
    EXPECT_EQ(slot(needsIt), stopped);
    EXPECT_EQ(slot(endless), NotRead) << "not kept: it did not finish";
    EXPECT_TRUE(p.Parse->Stopped().empty());

    // The parse's deadline long past and its flag set, as for a window's worker that
    // has finished.
    std::atomic<bool> cancelled{true};
    ParseLimits over;
    over.MaxSeconds = 1e-9;
    over.Cancel = &cancelled;
    p.Parse->SetLimits(over);
    // Succeeds although the parse's own deadline and flag would both stop it, and although the
    // call before spent all of the same budget: each call starts with the full 500.
    const NodeId fine = p.Parse->Instance(t.Root, small, few);
    ASSERT_TRUE(IsNode(fine));
    EXPECT_EQ(p.Parse->ValueOf(fine).AsInt(), 7);

    CallBudget brief;
    brief.MaxSeconds = 1e-9;
    // Starts endless afresh, this time with a limit on time alone, since MaxNodes is left at 0.
    const NodeId timed = p.Parse->Instance(t.Root, endless, brief);
    ASSERT_EQ(t[timed].Kind, NodeKind::Error);
    EXPECT_NE(t.Text(timed).find("it ran longer than its budget of 1e-09 seconds"), std::string::npos)
        << t.Text(timed);
    // The time limit is noticed before many elements are made: the bound covers the nodes of both
    // stopped calls, out of four thousand million asked for.
    EXPECT_LT(t.Nodes.size(), before + 4000);
}

// A search for a terminator through many mebibytes makes no nodes, yet stops at a budget.
TEST(Interpreter, ALongTerminatorSearchStopsAtTheBudget) {
    const auto format = Load(Le + "seq:\n  - {id: a, type: u1}\ninstances:\n  text:\n    pos: 0\n    type: strz\n");
    Bytes text(std::size_t{64} << 20, 'a');
    // The terminator does exist, at the very end. A search left alone would succeed, so an error
    // here can only come from the budget.
    text.back() = 0;
    Interpreter parse(format, std::make_shared<MemorySource>(std::move(text), 0, true));
    // Reads just a; the string is an instance and its search has not begun.
    parse.Run();
    CallBudget brief;
    brief.MaxSeconds = 1e-9;
    const Tree& t = parse.GetTree();
    const NodeId stopped = parse.Instance(t.Root, 0, brief);
    ASSERT_EQ(t[stopped].Kind, NodeKind::Error);
    EXPECT_NE(t.Text(stopped).find("it ran longer than its budget"), std::string::npos) << t.Text(stopped);
}

TEST(Interpreter, AParseCanBeCancelled) {
    std::atomic<bool> cancel{false};
    ParseLimits limits;
    limits.Cancel = &cancel;
    auto source = std::make_shared<CheckedSource>(Bytes(100000, 1));
    // The flag is set from inside the parse, by its tenth read, as a window would from
    // another thread while the parse runs.
    source->CancelAfter = 10;
    // The source sets the same flag that the limits point to.
    source->Cancel = &cancel;
    Interpreter parse(Load(Le + "seq:\n  - {id: a, type: u4, repeat: eos}\n"), source, limits);
    std::thread worker([&] { parse.Run(); });
    // After the join, the tree, the stop reason and the plain read count can be looked at from
    // this thread.
    worker.join();
    EXPECT_EQ(parse.Stopped(), "the parse was cancelled");
    const NodeId list = parse.GetTree().ChildrenOf(parse.GetTree().Root)[0];
    // A block of 16 bytes holds four u4 values, so ten blocks make about 40 elements, against
    // 25000 in the whole data.
    EXPECT_LT(parse.GetTree().ChildrenOf(list).size(), 50u);
    EXPECT_LT(source->Reads, 20);
}

TEST(Interpreter, ReadsAFileThroughTheFileLayer) {
    TempDir dir;
    // The length is given because the text holds zero bytes, at which a plain literal would end.
    const std::string path = dir.Write("f.bin", std::string("\x03\x00\x00\x00xyz", 7));
    ReadOnlyFile file;
    ASSERT_TRUE(file.Open(path));
    auto source = std::make_shared<FileSource>(file, 7);
    Interpreter parse(Load(Le + "seq:\n  - {id: n, type: u4}\n  - {id: s, type: str, size: n}\n  - {id: more, size: 100}\n"),
                      source);
    parse.Run();
    EXPECT_EQ(Json(parse), R"j({"n":3,"s":"xyz","more":{"error":"end of stream: 100 bytes wanted at 7, 0 left (at offset 7)"}})j");
    // The field of 100 bytes is refused by its size, without trying to read it; the bound allows
    // the 7 bytes to be read twice at most.
    EXPECT_LE(source->BytesRead(), 7 + 7);
    // A file that shrinks under the parse is an error, not data.
    Truncate(path, 2);
    // The new source is still told 7 bytes while the file now has 2, so the size check passes and
    // the read itself finds the file too short.
    auto shrunk = std::make_shared<FileSource>(file, 7);
    Interpreter again(Load(Le + "seq:\n  - {id: n, type: u4}\n"), shrunk);
    again.Run();
    EXPECT_EQ(Json(again), R"j({"n":{"error":"the file has shrunk: it ends before 7 (at offset 0)"}})j");
}

// a covers offsets 0 and 1, x is at 2 and y at 3. Offset 3 lies in both b and y, and the deeper
// node wins; 4 is past the end and belongs to no node.
TEST(Interpreter, ATreeFindsTheInnermostFieldOfAnOffset) {
    Parsed p = ParseOf(Le + "seq:\n  - {id: a, type: u2}\n  - {id: b, type: pair}\n"
                        "types:\n  pair:\n    seq:\n      - {id: x, type: u1}\n      - {id: y, type: u1}\n",
                   B({1, 2, 3, 4}));
    const Tree& tree = p.Parse->GetTree();
    EXPECT_EQ(tree.Path(tree.InnermostAt(1)), "a");
    EXPECT_EQ(tree.Path(tree.InnermostAt(3)), "b.y");
    EXPECT_EQ(tree.InnermostAt(4), NotRead);
    // Keeps the cost of a tree in view: at 64 bytes, the default budget of 50 million nodes comes
    // to 3.2 GB.
    EXPECT_LE(sizeof(Node), 64u);
}

// Zeros as far as a sparse file may reach, none of them ever stored.
class ZeroSource : public Source {
public:
    explicit ZeroSource(Long size) : Length(size) {}
    Long Size() const override { return Length; }
    std::shared_ptr<const Bytes> BlockAt(Long at, Long& first) override {
        first = at / 4096 * 4096;
        // The last block is cut by what is left, Length - first. Adding 4096 to first instead
        // would overflow when the length is the largest a Long can hold.
        return std::make_shared<const Bytes>(static_cast<std::size_t>(std::min<Long>(4096, Length - first)), 0);
    }
    // Fills the buffer whatever the offset; there is no range check here, unlike in CheckedSource.
    void Copy(Long, std::uint8_t* out, std::size_t n) override { std::fill_n(out, n, 0); }
    Long Absolute(Long at) const override { return at; }

private:
    Long Length;
};

// A field may be as large as a sparse file: its start and size stay exact up to the top of
// the offset range.
TEST(Interpreter, AFieldAsLargeAsAHugeFileKeepsItsSize) {
    const auto format = Load(Le + "seq:\n  - {id: head, size: 2}\n  - {id: rest, size-eos: true}\n");
    // The last size is the largest Long, where start plus size reaches exactly the top of the
    // range: 2 + (size - 2). No memory could hold such a field, so the node must be made from its
    // place alone.
    for (const Long size : {Long{1} << 47, Long{1} << 50, std::numeric_limits<Long>::max()}) {
        Interpreter parse(format, std::make_shared<ZeroSource>(size));
        parse.Run();
        const Tree& tree = parse.GetTree();
        // Asks for the last byte of the file, which the field finds only if its end was neither
        // rounded nor cut.
        const NodeId rest = tree.InnermostAt(size - 1);
        ASSERT_EQ(tree.Path(rest), "rest") << size;
        EXPECT_EQ(tree[rest].Start, 2) << size;
        EXPECT_EQ(tree[rest].Size, size - 2) << size;
    }
}

} // namespace
} // namespace kaitai
