/*
 * Checks the value texts against literal strings, on trees put together by hand, with no format
 * loaded and no parse run. The first test goes through kinds of node whose value lies in the tree,
 * the second reads raw fields from memory through streams, and the third cuts a long string.
 */
#include "structure/StructureText.h"

#include "structure/Stream.h"
#include "tests/StructureTrees.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>

using namespace kaitai;

namespace {

const char* Upper = "0123456789ABCDEF";

TEST(StructureText, EachKindOfNodeAsTheValueColumnShowsIt) {
    EnumType animals;
    animals.Names = {{4, "dog"}};
    Attribute pet;
    pet.Id = "pet";
    // The enum nodes below point to pet, and pet to animals, so both must live until the texts are
    // made.
    pet.Enum = &animals;
    auto type = TreeBuilder::Type("t", {"a"});
    TreeBuilder b;
    b.AddObject(type.get(), 0, 0);
    // The Str and Error cases use Bits as an index here: 0, 1 and 2.
    b.T.Strings = {"plain", "tab\there \"q\" \x01", "end of stream at 7"};
    b.T.Values.emplace_back(std::int64_t{42});
    // Two lists' counts, each followed by its elements' slots.
    b.T.Children = {1, NotRead, 3000};
    // Index 0 holds the count 1 and index 1 its slot; index 2 holds 3000, with slots from 3 to
    // 3002. The list cases' Bits, 0 and 2, are the places of the counts.
    b.T.Children.resize(3 + 3000, NotRead);
    const double nan = std::nan("");
    struct Case {
        Node N;
        std::string Text;
    } cases[] = {
        {{.Bits = 7, .Kind = NodeKind::Int}, "7"},
        {{.Bits = 258, .Kind = NodeKind::Int}, "258 (0x102)"},
        {{.Bits = ~std::uint64_t{0}, .Kind = NodeKind::Int}, "18446744073709551615 (0xFFFFFFFFFFFFFFFF)"},
        {{.Bits = static_cast<std::uint64_t>(-5), .Kind = NodeKind::Int, .Signed = true}, "-5"},
        {{.Bits = std::bit_cast<std::uint64_t>(2.5), .Kind = NodeKind::Float}, "2.5"},
        {{.Bits = std::bit_cast<std::uint64_t>(nan), .Kind = NodeKind::Float}, "NaN"},
        {{.Bits = std::bit_cast<std::uint64_t>(-HUGE_VAL), .Kind = NodeKind::Float}, "-Infinity"},
        {{.Bits = 1, .Kind = NodeKind::Bool}, "true"},
        {{.Attr = &pet, .Bits = 4, .Kind = NodeKind::Enum}, "dog (4)"},
        {{.Attr = &pet, .Bits = 5, .Kind = NodeKind::Enum}, "5"},
        {{.Bits = 0, .Kind = NodeKind::Str}, "\"plain\""},
        {{.Bits = 1, .Kind = NodeKind::Str}, "\"tab\\there \\\"q\\\" \\x01\""},
        {{.Bits = 0, .Kind = NodeKind::List}, "1 element"},
        {{.Bits = 2, .Kind = NodeKind::List}, "3000 elements"},
        {{.Bits = 0, .Kind = NodeKind::Value}, "42"},
        {{.Bits = 2, .Kind = NodeKind::Error}, "end of stream at 7"},
        {{.Bits = 0, .Kind = NodeKind::Object}, "t"},
    };
    for (const Case& c : cases) {
        const NodeId id = b.Add(c.N);
        EXPECT_EQ(NodeValueText(b.T, id, Upper), c.Text) << c.Text;
    }
}

TEST(StructureText, BytesShowTheirFirstPairsInTheDigitCaseGiven) {
    Bytes data;
    // Each byte tells its own position, so a wrong offset shows in the text: byte 2 is A2, and the
    // last, byte 39, is C7.
    for (int i = 0; i < 40; ++i)
        data.push_back(static_cast<std::uint8_t>(0xA0 + i));
    auto source = std::make_shared<MemorySource>(data, 0, true);
    Stream io(source, 0, 40);
    // A substream's positions are its own: its byte 2 is the source's byte 12.
    Stream sub(source, 10, 40);
    TreeBuilder b;
    const NodeId shortField = b.Raw(&io, 2, 3);
    // 40 bytes are more than ShownValueBytes, so the text stops after the sixteenth, AF, and adds
    // the ellipsis.
    const NodeId longField = b.Raw(&io, 0, 40);
    const NodeId empty = b.Raw(&io, 0, 0);
    const NodeId inSub = b.Raw(&sub, 2, 2);
    EXPECT_EQ(NodeValueText(b.T, shortField, "0123456789abcdef"), "a2 a3 a4");
    EXPECT_EQ(NodeValueText(b.T, inSub, Upper), "AC AD");
    EXPECT_EQ(NodeValueText(b.T, longField, Upper),
              "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF \u2026");
    EXPECT_EQ(NodeValueText(b.T, empty, Upper), "(none)");
}

TEST(StructureText, ALongStringIsCutAndAWideCharacterCountsOnce) {
    TreeBuilder b;
    std::string s;
    // 205 characters of two bytes each make 410 bytes; a limit counted in bytes would stop after
    // 100 characters.
    for (std::size_t i = 0; i < ShownValueChars + 5; ++i)
        s += "\u00e9";
    b.T.Strings = {s};
    const std::string text = NodeValueText(b.T, b.Add({.Kind = NodeKind::Str}), Upper);
    std::string expected = "\"";
    for (std::size_t i = 0; i < ShownValueChars; ++i)
        expected += "\u00e9";
    // The expected text has an opening quote and no closing one, as the string was cut.
    EXPECT_EQ(text, expected + "\u2026");
}

} // namespace
