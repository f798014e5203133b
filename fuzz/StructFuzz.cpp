// The interpreter on any bytes, by a fixed format that uses most of the language: the
// parse never reads outside the input, never crashes, and always gives a tree.
#include "structure/FormatLoad.h"
#include "structure/Interpreter.h"
#include "structure/TreeJson.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Aborting ends the process, which the fuzzer reports as a crash together with the input. Unlike
// assert, it also works in builds with NDEBUG.
void Check(bool condition) {
    if (!condition)
        std::abort();
}

// The first input byte picks the byte order of the body: 0x49 gives little-endian, anything else
// big-endian. A nested chunk holds chunks again, so the input decides how deep the parse goes. In
// peek, the remainder by size + 1 keeps the position within 0 to size and avoids a division by
// zero on empty input.
const char* const Format = R"(meta:
  id: fuzzed
  encoding: UTF-8
seq:
  - {id: order, type: u1}
  - {id: body, type: body}
types:
  body:
    meta:
      endian:
        switch-on: _parent.order
        cases:
          0x49: le
          _: be
    seq:
      - {id: count, type: u1}
      - {id: chunks, type: chunk, repeat: expr, repeat-expr: count}
      - {id: bits, type: b3}
      - {id: flag, type: b1}
      - {id: rest, type: tail, size-eos: true}
    types:
      chunk:
        seq:
          - {id: kind, type: u1, enum: kind}
          - {id: len, type: u2}
          - id: body
            size: len
            type:
              switch-on: kind
              cases:
                'kind::text': text
                'kind::packed': packed
                'kind::nested': nested
                'kind::numbers': numbers
        instances:
          peek:
            pos: len % (_root._io.size + 1)
            io: _root._io
            type: u4
      text:
        seq:
          - {id: s, type: strz, encoding: UTF-16LE, eos-error: false}
          - {id: t, type: str, size-eos: true, encoding: SHIFT_JIS}
      packed:
        seq:
          - {id: data, size-eos: true, process: zlib}
      nested:
        seq:
          - {id: inner, type: chunk, repeat: eos}
      numbers:
        seq:
          - id: values
            type: s8
            repeat: until
            repeat-until: _ == 0 or _io.eof
            valid: {min: -1000000}
          - {id: f, type: f8, if: not _io.eof}
      tail:
        seq:
          - {id: masked, size: 4, process: 'xor([0x55, 0xAA])', if: _io.size >= 4}
          - {id: words, type: u2, repeat: eos}
enums:
  kind:
    1: text
    2: packed
    3: nested
    4: numbers
)";

// The static is set on the first call only, so later inputs share one loaded format.
std::shared_ptr<const kaitai::FormatFile> Loaded() {
    kaitai::LoadError error;
    static const auto format = kaitai::LoadFormatText(Format, "fuzzed.ksy", {}, error);
    Check(format != nullptr);
    return format;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kaitai::ParseLimits limits;
    // Each nested level costs as little as three bytes of header, so small limits keep a single
    // run short.
    limits.MaxDepth = 32;
    limits.MaxNodes = 100000;
    auto source = std::make_shared<kaitai::MemorySource>(kaitai::Bytes(data, data + size), 0, true);
    kaitai::Interpreter parse(Loaded(), source, limits);
    parse.Run();
    std::size_t written = 0;
    // The callback counts each piece and empties it, so the whole JSON text does not pile up in
    // memory.
    kaitai::WriteTreeJson(parse, true, [&](std::string& json) {
        written += json.size();
        json.clear();
    });
    Check(written > 0);
    const kaitai::Tree& tree = parse.GetTree();
    for (kaitai::NodeId id = 0; id < tree.Nodes.size(); ++id) {
        const kaitai::Node& n = tree[id];
        // Value nodes are exempt from the range check. For the others a start equal to size is
        // allowed, because an empty node may lie at the very end.
        Check(n.Kind == kaitai::NodeKind::Value || (n.Start >= 0 && n.Start <= static_cast<Long>(size)));
    }
    return 0;
}
