/*
 * Tests the loading of .ksy texts and files and the search for format folders. A text or file goes
 * through the loader, and the test then follows the resulting tree: attributes, nested types and
 * enums, and the pointers that tie a use to its definition. Failing input is judged by the
 * LoadError it leaves behind, down to line and column. Tests with imports write small .ksy files
 * to temporary directories, while the folder tests change environment variables of the whole
 * process and put the XDG ones back at the end.
 */
#include "structure/FormatLoad.h"

#include "structure/FormatFolders.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kaitai {
namespace {

// Passes no import folders, so an absolute import cannot be found through this helper; the path
// only names the text in messages and anchors relative imports, and no file of that name has to
// exist.
std::shared_ptr<const FormatFile> LoadText(const std::string& text, LoadError& error,
                                           const std::string& path = "t.ksy") {
    return LoadFormatText(text, path, {}, error);
}

TEST(FormatLoad, ReadsMetaSeqTypesEnumsAndInstances) {
    // One text covers many spellings at once: a list and a bare value, a type with an argument, a
    // switch, a nested path and an enum entry written as a map. The record type overrides endian
    // but not bit-endian, so the checks below can tell an override from an inherited setting.
    const std::string ksy = R"(meta:
  id: sample
  title: A sample
  file-extension: [smp, sam]
  endian: le
  bit-endian: le
  encoding: UTF-8
  license: CC0-1.0
doc: ignored
seq:
  - id: magic
    contents: [0x53, "MP"]
  - id: count
    type: u2
    doc: the number of records
  - id: records
    type: record(count)
    repeat: expr
    repeat-expr: count
  - id: kind
    type: u1
    enum: kinds
types:
  record:
    meta:
      endian: be
    params:
      - id: n
        type: u2
    seq:
      - id: body
        type:
          switch-on: n
          cases:
            1: u4
            _: inner::leaf
    types:
      inner:
        types:
          leaf:
            seq:
              - id: name
                type: strz
enums:
  kinds:
    1: one
    0x10:
      id: sixteen
      doc: a value with a doc
instances:
  tail:
    pos: 10
    type: u4be
  twice:
    value: count * 2
)";
    LoadError error;
    const auto f = LoadText(ksy, error);
    // ASSERT rather than EXPECT, because the lines below dereference f and a null would crash the
    // test instead of failing it.
    ASSERT_TRUE(f) << error.Message();
    EXPECT_EQ(f->Id, "sample");
    EXPECT_EQ(f->Title, "A sample");
    EXPECT_EQ(f->Extensions, (std::vector<std::string>{"smp", "sam"}));
    const TypeDef& root = f->Root;
    EXPECT_EQ(root.Order, Endian::Le);
    EXPECT_TRUE(root.BitLe);
    ASSERT_EQ(root.Seq.size(), 4u);
    // Numbers and strings in a contents list are joined into one run of bytes: 0x53 gives one byte
    // and "MP" two more.
    EXPECT_EQ(*root.Seq[0].Contents, (std::vector<std::uint8_t>{0x53, 'M', 'P'}));
    // The name u2 is split into a kind and a width in bytes.
    EXPECT_EQ(root.Seq[1].Type.Kind, TypeKind::Int);
    EXPECT_EQ(root.Seq[1].Type.Width, 2);
    EXPECT_EQ(root.Seq[2].RepeatKind, Repeat::Expr);
    EXPECT_EQ(root.Seq[2].Type.Args.size(), 1u);
    // Resolved is a plain pointer to the very TypeDef held in the tree, not to a copy, so it may
    // be used only while the FormatFile is alive.
    EXPECT_EQ(root.Seq[2].Type.Resolved, root.Types.at("record").get());
    EXPECT_EQ(root.Seq[3].Enum, root.Enums.at("kinds").get());
    // The key 0x10 is read as a number, hence 16, and an entry written as a map takes its name
    // from its id.
    EXPECT_EQ(root.Enums.at("kinds")->Names.at(16), "sixteen");
    const TypeDef& record = *root.Types.at("record");
    EXPECT_EQ(record.Order, Endian::Be);
    EXPECT_TRUE(record.BitLe); // inherited
    const TypeSpec& body = record.Seq[0].Type;
    ASSERT_EQ(body.Kind, TypeKind::Switch);
    ASSERT_EQ(body.Cases.size(), 2u);
    // The default case is kept as an ordinary expression whose simple name is an underscore, in
    // the order written, here after the case for 1.
    EXPECT_EQ(body.Cases[1].Key.Expr.SimpleName(), "_");
    // The path inner::leaf is followed from record, the type that uses it, down through its nested
    // types.
    EXPECT_EQ(body.Cases[1].Type.Resolved, record.Types.at("inner")->Types.at("leaf").get());
    const Attribute& name = record.Types.at("inner")->Types.at("leaf")->Seq[0];
    EXPECT_EQ(name.Encoding, "UTF-8"); // from the root's meta
    // The text gives no terminator; strz alone implies the zero byte.
    EXPECT_EQ(name.Terminator, std::optional<std::uint8_t>(0));
    ASSERT_EQ(root.Instances.size(), 2u);
    EXPECT_EQ(root.Instances[0].Id, "tail");
    EXPECT_TRUE(root.Instances[0].Pos);
    // An expression keeps its source text, spaces included.
    EXPECT_EQ(root.Instances[1].Value->Text(), "count * 2");
}

// Each broken format: where it is broken and what the message says.
TEST(FormatLoad, SaysWhereAndWhyAFormatDoesNotLoad) {
    // Line and column count from 1. In "    type: u9" the value follows four spaces and the six
    // characters of "type: ", so its column is 11.
    struct Case {
        const char* text;
        int line, column;
        const char* key;
        const char* reason;
    };
    // The position depends on the fault. A bad value is reported at the value and an unknown key
    // at the key. A fault inside an expression adds its offset: "(3 +" starts at column 11 and
    // breaks off after four characters, giving 15. A missing byte order, encoding or enum is
    // reported at the start of the attribute, 4:5, though the key may still name the part at
    // fault. Unclosed YAML is reported where the text ends, on the line after the last.
    const Case cases[] = {
        {"meta:\n  id: x\nseq:\n  - id: a\n    type: u9\n", 5, 11, "seq/0/type", "unknown type \"u9\""},
        {"meta:\n  id: x\nseq:\n  - id: a\n    type: u1le\n", 5, 11, "seq/0/type", "unknown type \"u1le\""},
        {"meta:\n  id: x\nseq:\n  - id: a\n    type: u1\n    size: (3 +\n", 6, 15, "seq/0/size", "expected an expression"},
        {"meta:\n  id: x\nseq:\n  - id: a\n    type: u4\n", 4, 5, "seq/0/type", "byte order is not known"},
        {"meta:\n  id: x\nseq:\n  - id: a\n    type: str\n    size: 2\n", 4, 5, "seq/0", "needs an encoding"},
        {"meta:\n  id: x\nseq:\n  - id: a\n    type: nothing_here\n", 5, 11, "seq/0/type", "unknown type \"nothing_here\""},
        {"meta:\n  id: x\nseq:\n  - id: a\n    type: u1\n    colour: red\n", 6, 5, "seq/0/colour", "unknown key"},
        {"meta:\n  id: x\nseq:\n  - id: a\n    type: u1\n    repeat: often\n", 6, 13, "seq/0/repeat", "expected eos, expr or until"},
        {"meta:\n  id: x\nseq:\n  - id: a\n    type: u1\n    repeat: expr\n", 4, 5, "seq/0", "expected repeat-expr"},
        {"meta:\n  id: x\nseq:\n  - id: Bad\n    type: u1\n", 4, 9, "seq/0/id", "expected an identifier"},
        {"meta:\n  id: x\nseq:\n  - id: a\n    type: u1\n    enum: missing\n", 4, 5, "seq/0/enum", "unknown enum"},
        {"meta:\n  id: x\nseq:\n  - id: a\n    terminator: 300\n", 5, 17, "seq/0/terminator", "0 to 255"},
        {"meta:\n  id: x\nseq: [1, 2\n", 4, 1, "", "not YAML"},
        {"seq:\n  - id: a\n    type: u1\n", 1, 1, "meta/id", "expected meta/id"},
        {"meta:\n  id: x\nseq:\n  - id: a\n    process: rot13\n    size: 1\n", 5, 14, "seq/0/process", "expected xor(KEY)"},
        {"meta:\n  id: x\nseq:\n  - id: a\n    type: t(1)\ntypes:\n  t:\n    seq: []\n", 5, 11, "seq/0/type",
         "takes 0 arguments, not 1"},
        {"meta:\n  id: x\n  imports: [absent_one]\n", 3, 13, "meta/imports", "cannot import \"absent_one\""},
        {"meta:\n  id: x\nseq:\n  - id: a\n    type: u1\n  - id: a\n    type: u1\n", 1, 1, "", "used twice"},
        {"- just\n- a list\n", 1, 1, "", "expected a map"},
    };
    for (const Case& c : cases) {
        // A fresh error for each case, so nothing left by the previous one can satisfy the checks.
        LoadError error;
        EXPECT_FALSE(LoadText(c.text, error)) << c.text;
        EXPECT_EQ(error.File, "t.ksy");
        EXPECT_EQ(error.Line, c.line) << c.text << error.Message();
        EXPECT_EQ(error.Column, c.column) << c.text << error.Message();
        EXPECT_EQ(error.Key, c.key) << c.text;
        // Only part of the reason is compared, so its wording may grow around these words;
        // position and key must match exactly.
        EXPECT_NE(error.Reason.find(c.reason), std::string::npos) << c.text << error.Message();
    }
    LoadError error{"f.ksy", 5, 11, "seq/0/type", "expected a type name"};
    EXPECT_EQ(error.Message(), "f.ksy:5:11: seq/0/type: expected a type name");
}

TEST(FormatLoad, RefusesAliasesRepeatedBeyondReason) {
    // Nine levels of ten aliases each: 10^9 nested types from a text of a few hundred bytes.
    std::string ksy = "-t0: &t0 {seq: []}\n";
    // Each level refers to the one before it, since YAML requires an anchor to come before its
    // aliases. For i = 1 the line is "-t1: &t1 {types: {x0: *t0, x1: *t0, ... x9: *t0}}".
    for (int i = 1; i < 10; ++i) {
        ksy += "-t" + std::to_string(i) + ": &t" + std::to_string(i) + " {types: {";
        for (int k = 0; k < 10; ++k)
            ksy += (k ? ", x" : "x") + std::to_string(k) + ": *t" + std::to_string(i - 1);
        ksy += "}}\n";
    }
    // Only here does the last level become a real type, and following it through would reach every
    // level below.
    ksy += "meta:\n  id: bomb\ntypes:\n  top: *t9\n";
    LoadError error;
    EXPECT_FALSE(LoadText(ksy, error));
    // The refusal must come from the limit on size; a complaint about one of the helper keys would
    // fail this check.
    EXPECT_NE(error.Reason.find("more than"), std::string::npos) << error.Message();
}

TEST(FormatLoad, ImportsRelativeAndAbsoluteFiles) {
    TempDir dir;
    TempDir folder;
    std::filesystem::create_directories(folder.File("lib/common"));
    // The file states its own byte order, which its u2 needs, as neither importing file gives one.
    // It sits under lib, so "/common/word" is found only if subfolders of the import folder are
    // searched too.
    folder.Write("lib/common/word.ksy", "meta:\n  id: word\n  endian: be\nseq:\n  - id: v\n    type: u2\n"
                                         "enums:\n  colour:\n    1: red\n");
    std::filesystem::create_directories(dir.File("sub"));
    dir.Write("sub/pair.ksy", "meta:\n  id: pair\n  imports: [/common/word]\nseq:\n"
                              "  - id: a\n    type: word\n  - id: b\n    type: word\n");
    const std::string main = dir.Write("main.ksy", "meta:\n  id: main\n  imports: [sub/pair, /common/word]\n"
                                                   "seq:\n  - id: p\n    type: pair\n"
                                                   "  - id: c\n    type: u1\n    enum: word::colour\n");
    LoadError error;
    const auto f = LoadFormat(main, {folder.Path()}, error);
    ASSERT_TRUE(f) << error.Message();
    // Imports keep the order of the list: pair first, then word.
    ASSERT_EQ(f->Imports.size(), 2u);
    // One file imported twice is loaded once.
    EXPECT_EQ(f->Imports[0]->Imports[0], f->Imports[1]);
    // An imported format is used as a type by its id, and the pointer leads to the root type of
    // that file.
    EXPECT_EQ(f->Root.Seq[0].Type.Resolved, &f->Imports[0]->Root);
    // In word::colour the first part is the id of the imported format and the second an enum of
    // its root type.
    EXPECT_EQ(f->Root.Seq[1].Enum, f->Imports[1]->Root.Enums.at("colour").get());

    // Without the folder the absolute import is not found, and the message says which.
    EXPECT_FALSE(LoadFormat(main, {}, error));
    EXPECT_NE(error.Message().find("/common/word"), std::string::npos) << error.Message();
    // An import never climbs out of a format folder.
    EXPECT_EQ(FindImport("../x.ksy", {folder.File("lib")}), "");
}

// Under meta/ks-opaque-types a type the format does not define is the format of that id,
// beside the format or in the format folders (and their subfolders); without the key, or
// with no such format, the type is unknown, and the message says where it was looked for.
TEST(FormatLoad, AnOpaqueTypeIsTheFormatOfItsName) {
    TempDir dir;
    TempDir folder;
    std::filesystem::create_directories(folder.File("lib"));
    dir.Write("near.ksy", "meta:\n  id: near\nseq:\n  - id: a\n    type: u1\n");
    // The parameter n is given without a type, and the argument in far(3) fills it.
    folder.Write("lib/far.ksy", "meta:\n  id: far\nparams:\n  - id: n\nseq:\n  - id: b\n    type: u1\n");
    // The file name matches the type looked for but the id inside does not, which the last failure
    // case relies on.
    dir.Write("renamed.ksy", "meta:\n  id: other\n");
    const std::string head = "meta:\n  id: main\n  ks-opaque-types: true\nseq:\n";
    const std::string main = dir.Write("main.ksy", head + "  - id: x\n    type: near\n  - id: y\n    type: far(3)\n"
                                                          "  - id: z\n    type: near\n");
    LoadError error;
    const auto f = LoadFormat(main, {folder.Path()}, error);
    ASSERT_TRUE(f) << error.Message();
    // The format has no imports key: opaque types are added to Imports as they are met, near and
    // then far, and the second use of near adds nothing.
    ASSERT_EQ(f->Imports.size(), 2u) << "each format once";
    EXPECT_EQ(f->Root.Seq[0].Type.Resolved, &f->Imports[0]->Root);
    EXPECT_EQ(f->Root.Seq[1].Type.Resolved, &f->Imports[1]->Root);
    EXPECT_EQ(f->Root.Seq[2].Type.Resolved, &f->Imports[0]->Root);

    const struct {
        const char* name;
        std::string ksy;
        const char* reason;
        int line;
    } failures[] = {
        {"no key", "meta:\n  id: main\nseq:\n  - id: x\n    type: near\n", "unknown type \"near\"", 5},
        {"no format", head + "  - id: x\n    type: absent\n", "no format absent.ksy beside the format or in the format folders", 6},
        {"another id", head + "  - id: x\n    type: renamed\n", "whose meta/id is \"other\"", 6},
    };
    for (const auto& c : failures) {
        EXPECT_FALSE(LoadFormat(dir.Write("bad.ksy", c.ksy), {folder.Path()}, error)) << c.name;
        EXPECT_NE(error.Message().find(c.reason), std::string::npos) << c.name << ": " << error.Message();
        EXPECT_EQ(error.Line, c.line) << c.name;
    }
}

TEST(FormatLoad, ImportsThatFormALoopLoadOnce) {
    TempDir dir;
    dir.Write("a.ksy", "meta:\n  id: a\n  imports: [b]\nseq:\n  - id: x\n    type: u1\n");
    dir.Write("b.ksy", "meta:\n  id: b\n  imports: [a]\nseq:\n  - id: y\n    type: u1\n");
    LoadError error;
    // Loading must notice that a is already under way when b asks for it, or the two would call
    // for each other without end.
    const auto f = LoadFormat(dir.File("a.ksy"), {}, error);
    ASSERT_TRUE(f) << error.Message();
    EXPECT_EQ(f->Imports[0]->Id, "b");
}

TEST(FormatLoad, SaysWhyAFileCannotBeRead) {
    TempDir dir;
    LoadError error;
    EXPECT_FALSE(LoadFormat(dir.File("none.ksy"), {}, error));
    EXPECT_EQ(error.File, dir.File("none.ksy"));
    EXPECT_NE(error.Reason.find("cannot open"), std::string::npos);
    // A directory can exist and still not be read as a format, so it fails as well.
    EXPECT_FALSE(LoadFormat(dir.Path(), {}, error));
}

TEST(FormatFolders, FollowTheBaseDirectorySpecification) {
    const char* home = std::getenv("XDG_DATA_HOME");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    // The values are copied because setenv may invalidate what getenv returned. The pointers
    // themselves are kept only to tell, at the end, an unset variable from an empty one.
    const std::string savedHome = home ? home : "", savedDirs = dirs ? dirs : "";
    setenv("XDG_DATA_HOME", "/h", 1);
    setenv("XDG_DATA_DIRS", "/a:relative:/b", 1);
    // The caller's folders come first, then the user's, then the system's in the order listed; the
    // relative entry is dropped, as the XDG specification asks.
    EXPECT_EQ(FormatFolders({"given"}), (std::vector<std::string>{"given", "/h/hexlark/formats",
                                                                   "/a/hexlark/formats", "/b/hexlark/formats"}));
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
    // With XDG_DATA_HOME unset the user's folder is derived from HOME, so HOME must have a value
    // here.
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/u", 1);
    const std::string user = std::getenv("HOME");
    EXPECT_EQ(FormatFolders({}), (std::vector<std::string>{user + "/.local/share/hexlark/formats",
                                                           "/usr/local/share/hexlark/formats",
                                                           "/usr/share/hexlark/formats"}));
    // The checks above are EXPECTs, so a failure still reaches these lines and later tests in the
    // process see the environment as it was.
    home ? setenv("XDG_DATA_HOME", savedHome.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    dirs ? setenv("XDG_DATA_DIRS", savedDirs.c_str(), 1) : unsetenv("XDG_DATA_DIRS");
}

TEST(FormatFolders, ListFormatsInSubfoldersInNameOrder) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("z/deeper"));
    // Written before a.ksy, so a listing in order of creation would fail. The files are empty:
    // listing goes by name and does not need a format that loads.
    dir.Write("b.ksy", "");
    dir.Write("a.ksy", "");
    dir.Write("notes.txt", "");
    dir.Write("z/deeper/c.ksy", "");
    // A folder that does not exist adds nothing and is no error, and notes.txt is left out for its
    // extension.
    EXPECT_EQ(FormatFilesIn({dir.Path(), dir.File("absent")}),
              (std::vector<std::string>{dir.File("a.ksy"), dir.File("b.ksy"), dir.File("z/deeper/c.ksy")}));
}

} // namespace
} // namespace kaitai
