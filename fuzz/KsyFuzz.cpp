// The .ksy reader on any bytes: a text either loads or gives a message with its place,
// never a crash; a format that loads is then run over a fixed input under tight limits,
// so whatever a format says, the parse stays within its bounds.
#include "structure/FormatLoad.h"
#include "structure/Interpreter.h"
#include "structure/TreeJson.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    kaitai::LoadError error;
    // No folders: an absolute import finds nothing; a relative one is looked for beside
    // a file that does not exist.
    const auto format = kaitai::LoadFormatText(text, "/nonexistent/fuzz.ksy", {}, error);
    if (!format) {
        Check(!error.Reason.empty());
        return 0;
    }
    kaitai::Bytes input(64);
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<std::uint8_t>(i * 37 + 11);
    kaitai::ParseLimits limits;
    limits.MaxDepth = 24;
    limits.MaxNodes = 20000;
    auto source = std::make_shared<kaitai::MemorySource>(input, 0, true);
    kaitai::Interpreter parse(format, source, limits);
    parse.Run();
    std::size_t written = 0;
    kaitai::WriteTreeJson(parse, true, [&](std::string& json) {
        written += json.size();
        json.clear();
    });
    Check(written > 0);
    return 0;
}
