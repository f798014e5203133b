// The command line of hexlark-cli on any arguments (the input split at NUL bytes): parsing
// and the find pattern either succeed or give a message, and messages quote safely.
#include "cli/CliArgs.h"
#include "cli/Quoted.h"
#include "core/Helpers.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    CliArgs parsed;
    std::string error;
    if (!ParseCliArgs(args, parsed, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (parsed.Command == CliCommand::Find) {
        std::vector<std::uint8_t> pattern;
        if (!CliPatternBytes(parsed.Find, pattern, error) ? error.empty()
                                                          : pattern.empty() || pattern.size() > 32)
            std::abort();
    }
    // A quoted argument holds no control character, C0 or C1, and no byte that is not UTF-8.
    for (const std::string& arg : args) {
        const std::string quoted = Quoted(arg);
        for (std::size_t at = 0; at < quoted.size();) {
            const std::size_t n = Utf8CharLength(quoted, at);
            const auto lead = static_cast<unsigned char>(quoted[at]);
            if ((n == 1 && (lead < 0x20 || lead >= 0x7F)) ||
                (lead == 0xC2 && static_cast<unsigned char>(quoted[at + 1]) < 0xA0))
                std::abort();
            at += n;
        }
    }
    return 0;
}
