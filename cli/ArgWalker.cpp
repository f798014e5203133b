/*
 * Sorts arguments into option names, their values and positionals, one step per call. NextOption
 * sets aside the text after "=", and Value or Flag must deal with it before the next call replaces
 * it. Failures pass through Fail, whose false the callers hand on.
 */
#include "cli/ArgWalker.h"

#include "cli/Quoted.h"

#include <string_view>

bool ArgWalker::NextOption(std::string& name) {
    while (At < Args.size()) {
        const std::string& arg = Args[At];
        // A lone "-" is too short for an option and stays positional.
        if (OptionsEnded || arg.size() < 2 || arg[0] != '-') {
            Positional.push_back(arg);
            ++At;
            continue;
        }
        ++At;
        if (arg == "--") {
            OptionsEnded = true;
            continue;
        }
        const std::size_t eq = arg.find('=');
        name = arg.substr(0, eq);
        HasInline = eq != std::string::npos;
        Inline = HasInline ? arg.substr(eq + 1) : std::string();
        return true;
    }
    return false;
}

bool ArgWalker::Value(const std::string& name, std::string& value) {
    if (HasInline) {
        value = Inline;
        HasInline = false;
        return true;
    }
    if (At >= Args.size())
        return Fail("option " + Quoted(name) + " needs a value");
    // The next argument is taken even when it begins with "-": in "--from -1" the value is "-1",
    // which Number then judges.
    value = Args[At++];
    return true;
}

bool ArgWalker::Flag(const std::string& name, bool& flag) {
    if (HasInline)
        return Fail("option " + Quoted(name) + " takes no value");
    flag = true;
    return true;
}

bool ArgWalker::Number(const std::string& name, Long low, Long high, Long& value) {
    std::string text;
    if (!Value(name, text))
        return false;
    if (const std::string mistake = NumberMistake(text, low, high, value); !mistake.empty())
        return Fail("invalid value " + Quoted(text) + " for " + name + ": " + mistake);
    return true;
}

bool ArgWalker::Fail(const std::string& message) {
    Error = message;
    return false;
}
