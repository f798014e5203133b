#pragma once
// Reading the options and positional arguments of one command.

#include "core/Helpers.h"

#include <string>
#include <vector>

// Walks the arguments after the command: options (with "--name value" or "--name=value")
// and the positional arguments; "--" ends the options. Every failing call leaves its
// message in the error text given at construction.
class ArgWalker {
public:
    ArgWalker(const std::vector<std::string>& args, std::string& error)
        : Args(args), Error(error) {}

    // The next option's name into name; false once only positional arguments are left.
    bool NextOption(std::string& name);
    // The option's value, from "=value" or the next argument.
    bool Value(const std::string& name, std::string& value);
    // A switch given a value ("--oem=1") is a mistake.
    bool Flag(const std::string& name, bool& flag);
    // A value from low to high, in decimal or with 0x in hexadecimal.
    bool Number(const std::string& name, Long low, Long high, Long& value);
    bool Fail(const std::string& message);

    std::vector<std::string> Positional;

private:
    const std::vector<std::string>& Args;
    std::string& Error;
    std::size_t At = 1;
    bool OptionsEnded = false;
    bool HasInline = false;
    std::string Inline;
};
