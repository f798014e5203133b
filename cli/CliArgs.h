#pragma once
// The command line of hexlark-cli.

#include "core/CaptureLimits.h"
#include "core/Helpers.h"

#include <cstdint>
#include <string>
#include <vector>

enum class CliCommand { Help, Version, Dump, Find, Diff, Struct, ListEncodings };

inline constexpr int MaxCliBytesPerLine = 4096;
inline constexpr int MaxCliContext = 4096;

struct DumpArgs {
    int BytesPerLine = 16;
    bool Decimal = false;
    bool Lowercase = false;
    bool Oem = false;
    std::string Encoding; // --encoding: a text encoding iconv knows; empty for ANSI or OEM
    Long From = 0;
    Long To = -1; // -1: to the end of the file
    std::string File;
};

struct FindArgs {
    bool Hex = false;
    bool IgnoreCase = false;
    bool Oem = false;
    std::string Encoding; // as for dump
    bool Backward = false;
    bool Count = false;  // only the number of matches
    int Context = -1;    // bytes around each match shown after its offset; -1: none
    std::string Pattern; // as typed: text in UTF-8, or hexadecimal digits
    std::string File;
};

struct DiffArgs {
    int Capture = DefaultCapture;
    std::string File1;
    std::string File2;
};

struct StructArgs {
    std::string Format;                   // --format: the .ksy; empty to choose one
    std::vector<std::string> FormatPaths; // --format-path: folders searched first
    bool Positions = false;
    std::vector<std::string> Evals;       // --eval: expressions, in order
    std::string File;
};

struct CliArgs {
    CliCommand Command = CliCommand::Help;
    DumpArgs Dump;
    FindArgs Find;
    DiffArgs Diff;
    StructArgs Struct;
};

// The arguments after the program name. False, with a message, for anything that is not
// a valid command line.
bool ParseCliArgs(const std::vector<std::string>& args, CliArgs& out, std::string& error);

// The pattern bytes of find: hexadecimal digits, or text whose characters are taken in the
// chosen character set or text encoding. False, with a message, unless that gives 1 to 32
// bytes.
bool CliPatternBytes(const FindArgs& find, std::vector<std::uint8_t>& pattern, std::string& error);

// Usage, options and exit codes, for --help.
const char* CliHelpText();
