// Expressions evaluated in a format of our own, as `hexlark-cli struct --eval` does: the
// names, members, enums, streams and sizes the interpreter answers, and the JSON of each
// kind of value.
#include "structure/Expr.h"
#include "structure/FormatLoad.h"
#include "structure/Interpreter.h"
#include "structure/TreeJson.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace kaitai {
namespace {

// The expected values below depend on this layout. `count` comes before `items` because it sets
// how many are read, `kind` is declared at the top while `color` sits inside `header`, so
// constants are looked up both with and without a type's scope, and `up` reaches from an item back
// to the root's field.
constexpr const char* kFormat = R"(meta:
  id: sample
  endian: le
  encoding: UTF-8
seq:
  - id: magic
    contents: HX
  - id: count
    type: u1
  - id: kind
    type: u1
    enum: kind
  - id: big
    type: u8
  - id: neg
    type: s4
  - id: ratio
    type: f4
  - id: name
    type: strz
  - id: header
    type: header
  - id: items
    type: item
    repeat: expr
    repeat-expr: count
types:
  header:
    seq:
      - id: len
        type: u2
      - id: tag
        size: 2
    enums:
      color:
        1: red
        2: green
  item:
    seq:
      - id: value
        type: u1
    instances:
      doubled:
        value: value * 2
      up:
        value: _parent.count
enums:
  kind:
    1: one
    2: two
)";

// 34 bytes in all: 2 + 1 + 1 + 8 + 4 + 4 + 7 + 4 + 3. The count byte, 3, matches the three item
// bytes at the end, so the parse consumes everything; `_io.size`, `_io.eof` and `_sizeof` rely on
// that.
Bytes Input() {
    return {'H', 'X', 3, 2,
            0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // big = 2^64 - 2
            0xFB, 0xFF, 0xFF, 0xFF,                          // neg = -5
            0x00, 0x00, 0xC0, 0x3F,                          // ratio = 1.5
            'h', 0xC3, 0xA9, 'l', 'l', 'o', 0,               // name
            0x02, 0x01, 'a', 'b',                            // header
            0x10, 0x20, 0x30};                               // items
}

// Each expression, evaluated in the root of the parse, gives its JSON (or "error: " and why).
template <std::size_t N>
void ExpectJson(Interpreter& parse, const std::pair<const char*, const char*> (&cases)[N]) {
    for (const auto& [text, json] : cases) {
        std::string got;
        try {
            // Parsing and evaluating both sit inside the try, so a syntax error is reported like
            // an evaluation error, as a mismatch of this one case, and the remaining cases still
            // run.
            got = ValueJson(parse, parse.EvalInRoot(Parse(text)));
        } catch (const Error& e) {
            got = std::string("error: ") + e.what();
        }
        EXPECT_EQ(got, json) << text;
    }
}

TEST(ExprFormat, ExpressionsSeeTheFormatAndGiveTheirJson) {
    LoadError error;
    const auto format = LoadFormatText(kFormat, "sample.ksy", {}, error);
    ASSERT_TRUE(format) << error.Message();
    Interpreter parse(format, std::make_shared<MemorySource>(Input(), 0, true));
    parse.Run();
    // Stops here if a field could not be read, as each case below would otherwise fail for that
    // one reason.
    ASSERT_EQ(parse.Errors(), 0u);

    // `big` does not fit a signed 64-bit integer, so its cases check unsigned results. Division
    // rounds down: -5 / 2 is -3, and -5 % 3 is -5 - 3 * -2 = 1. The name has 5 characters in 6
    // bytes, so `length`, `reverse` and `substring` must count characters. 258 is 0x0102 read
    // little-endian, and 96 is twice the last item, 0x30.
    const std::pair<const char*, const char*> cases[] = {
        {"count", "3"},
        {"kind", "\"two\""},
        {"kind == kind::two", "true"},
        {"kind.to_i * 10", "20"},
        {"sample::kind::one.to_i", "1"},
        {"header::color::green.to_i", "2"},
        {"big", "18446744073709551614"},
        {"big + 1", "18446744073709551615"},
        {"big / 2", "9223372036854775807"},
        {"neg", "-5"},
        {"neg / 2", "-3"},
        {"neg % 3", "1"},
        {"ratio * 2", "3"},
        {"ratio.to_i", "1"},
        {"name.length", "5"},
        {"name.reverse", "\"oll\xC3\xA9h\""},
        {"name.substring(1, 3)", "\"\xC3\xA9l\""},
        {"header.len", "258"},
        {"header.tag", "\"61 62\""},
        {"header.tag.to_s('ASCII')", "\"ab\""},
        {"header.tag == [0x61, 0x62]", "true"},
        {"items.size", "3"},
        {"items[1].value", "32"},
        {"items.last.doubled", "96"},
        {"items[0].up", "3"},
        {"items[2]._parent.header.len", "258"},
        {"_root.header._parent.count", "3"},
        {"_io.size", "34"},
        {"_io.eof", "true"},
        {"header._io.size", "34"},
        {"header._sizeof", "4"},
        {"header.len._sizeof", "2"},
        {"count._sizeof", "1"},
        {"_sizeof", "34"},
        {"sizeof<header>", "4"},
        {"header.as<header>.len", "258"},
        {"[count, 2].as<bytes>", "\"03 02\""},
        {"f\"{name}:{count}\"", "\"h\xC3\xA9llo:3\""},
        {"count > 2 ? name : 'few'", "\"h\xC3\xA9llo\""},
    };
    ExpectJson(parse, cases);
}

// `_parent` and `_root` lead only through the types of one format: an object of a type
// another format imports sees neither (its own format's root sees itself as `_root`),
// while the types it holds of its own format see it, and `parent` still gives one.
TEST(ExprFormat, ImportedTypesSeeNoParentOrRootOfTheFormatThatReadsThem) {
    // The import names a format by its file, so both formats are written next to each other in one
    // directory.
    TempDir dir;
    // `part` holds `inner`, a type of the same format, and `up` uses `_parent` between the two,
    // which has to work even when another format reads `part`.
    dir.Write("lib.ksy", R"(meta:
  id: lib
seq:
  - id: v
    type: u1
types:
  part:
    seq:
      - id: w
        type: u1
      - id: inner
        type: inner
    types:
      inner:
        seq:
          - id: x
            type: u1
        instances:
          up:
            value: _parent.w
)");
    // `part` and `adopted` have the same imported type and differ only in the `parent` key, so any
    // difference between their results comes from that key.
    const std::string main = dir.Write("main.ksy", R"(meta:
  id: main
  imports: [lib]
seq:
  - id: whole
    type: lib
  - id: part
    type: lib::part
  - id: adopted
    type: lib::part
    parent: _root
  - id: own
    type: own
types:
  own:
    seq:
      - id: y
        type: u1
)");
    LoadError error;
    const auto format = LoadFormat(main, {}, error);
    ASSERT_TRUE(format) << error.Message();
    // One byte for each integer, in order: whole.v = 1, part.w = 2, part.inner.x = 3, adopted.w =
    // 4, adopted.inner.x = 5, own.y = 6. Each value differs, so a result shows which object was
    // reached.
    Interpreter parse(format, std::make_shared<MemorySource>(Bytes{1, 2, 3, 4, 5, 6}, 0, true));
    parse.Run();
    ASSERT_EQ(parse.Errors(), 0u);

    // `adopted._parent.whole.v` is 1 because the given parent is the root of main, yet
    // `adopted._root` stays null: naming a parent does not bring a root with it. `own` belongs to
    // main and sees both, reaching part.w = 2 through its parent.
    const std::pair<const char*, const char*> cases[] = {
        {"whole._parent", "null"},
        {"whole._root.v", "1"},
        {"part._parent", "null"},
        {"part._root", "null"},
        {"part.inner._parent.w", "2"},
        {"part.inner._root", "null"},
        {"part.inner.up", "2"},
        {"adopted._parent.whole.v", "1"},
        {"adopted._root", "null"},
        {"own._parent.part.w", "2"},
        {"own._root.own.y", "6"},
        {"_root._parent", "null"},
    };
    ExpectJson(parse, cases);
}

} // namespace
} // namespace kaitai
