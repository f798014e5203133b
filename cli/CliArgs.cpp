/*
 * Turns the arguments into a CliArgs, and later the pattern of find into the bytes to search for.
 * ParseCliArgs settles the command from the first argument, then one ArgWalker goes through the
 * others while ParseOptions hands each option name to the function of that command. That function
 * takes the option's value from the walker before the next name is fetched. A false result travels
 * up unchanged, because the message is already in the caller's error string. Rules that join two
 * options are checked once the options have been read, so their order does not matter.
 */
#include "cli/CliArgs.h"

#include "cli/ArgWalker.h"
#include "cli/Quoted.h"
#include "encoding/TextDecoder.h"
#include "platform/CharSet.h"
#include "search/PatternScan.h"

#include <cstdio>
#include <limits>
#include <string_view>

namespace {

// --encoding NAME: a name iconv knows, or ansi or oem for the two character sets.
bool EncodingOption(ArgWalker& w, const std::string& name, std::string& encoding, bool& oem) {
    std::string value;
    if (!w.Value(name, value))
        return false;
    // An earlier --encoding is forgotten first, so after "--encoding UTF-8 --encoding oem" the
    // name is empty and the OEM set applies.
    encoding.clear();
    if (value == "ansi" || value == "oem") {
        oem = value == "oem";
        return true;
    }
    // Opened only to test the name; the result is dropped. CliPatternBytes relies on this test
    // when it opens the same name again.
    if (!TextDecoder::Open(value))
        return w.Fail("unknown text encoding " + Quoted(value) +
                      "; hexlark-cli --list-encodings lists them");
    encoding = value;
    // A named encoding cancels an --oem given before it.
    oem = false;
    return true;
}

bool DumpOption(ArgWalker& w, const std::string& name, DumpArgs& d) {
    // Number writes a Long, so values kept as int pass through here. The upper limit of 4096 makes
    // the later cast exact.
    Long v = 0;
    if (name == "--bytes-per-line") {
        if (!w.Number(name, 1, MaxCliBytesPerLine, v))
            return false;
        d.BytesPerLine = static_cast<int>(v);
        return true;
    }
    if (name == "--from")
        return w.Number(name, 0, std::numeric_limits<Long>::max(), d.From);
    // The lower limit of 0 keeps -1 for the default, to the end of the file; a typed -1 is refused
    // and cannot be mistaken for it.
    if (name == "--to")
        return w.Number(name, 0, std::numeric_limits<Long>::max(), d.To);
    if (name == "--decimal")
        return w.Flag(name, d.Decimal);
    if (name == "--lowercase")
        return w.Flag(name, d.Lowercase);
    if (name == "--oem")
        return w.Flag(name, d.Oem);
    if (name == "--encoding")
        return EncodingOption(w, name, d.Encoding, d.Oem);
    return w.Fail("unknown option " + Quoted(name) + " for dump");
}

// Text is the default, so --text changes nothing in FindArgs. It is only noted in text, for
// ParseOptions to find it given together with --hex.
bool FindOption(ArgWalker& w, const std::string& name, FindArgs& f, bool& text) {
    if (name == "--text")
        return w.Flag(name, text);
    if (name == "--hex")
        return w.Flag(name, f.Hex);
    if (name == "--ignore-case")
        return w.Flag(name, f.IgnoreCase);
    if (name == "--oem")
        return w.Flag(name, f.Oem);
    if (name == "--encoding")
        return EncodingOption(w, name, f.Encoding, f.Oem);
    if (name == "--backward")
        return w.Flag(name, f.Backward);
    if (name == "--count")
        return w.Flag(name, f.Count);
    // Zero is a real value here: "--context 0" asks for the match without neighbours, while the
    // default of -1 asks for no bytes to be shown. Tests for the option must therefore compare
    // with >= 0.
    if (name == "--context") {
        Long n = 0;
        if (!w.Number(name, 0, MaxCliContext, n))
            return false;
        f.Context = static_cast<int>(n);
        return true;
    }
    return w.Fail("unknown option " + Quoted(name) + " for find");
}

bool DiffOption(ArgWalker& w, const std::string& name, DiffArgs& d) {
    Long v = 0;
    // With a single option to know, the unknown name is turned away first and the rest handles
    // --capture alone.
    if (name != "--capture")
        return w.Fail("unknown option " + Quoted(name) + " for diff");
    if (!w.Number(name, 1, MaxCapture, v))
        return false;
    d.Capture = static_cast<int>(v);
    return true;
}

bool StructOption(ArgWalker& w, const std::string& name, StructArgs& s) {
    if (name == "--positions")
        return w.Flag(name, s.Positions);
    std::string value;
    if (name == "--format") {
        // An empty Format stands for "not given", which is how a second --format is noticed.
        // --format-path and --eval may be repeated instead, and keep the order in which they were
        // typed.
        if (!s.Format.empty())
            return w.Fail("--format is given once");
        if (!w.Value(name, value))
            return false;
        // An empty name, as from "--format=", would read as no format given, and one would be
        // chosen without a word to the user.
        if (value.empty())
            return w.Fail("--format needs a file");
        s.Format = value;
        return true;
    }
    if (name == "--format-path") {
        if (!w.Value(name, value))
            return false;
        if (value.empty())
            return w.Fail("--format-path needs a folder");
        s.FormatPaths.push_back(value);
        return true;
    }
    if (name == "--eval") {
        if (!w.Value(name, value))
            return false;
        s.Evals.push_back(value);
        return true;
    }
    return w.Fail("unknown option " + Quoted(name) + " for struct");
}

// Holds only after NextOption has returned false, since the walker collects positionals on its
// way. Too few and too many get the same message: both "dump" and "dump a b" end in "dump needs
// one FILE".
bool Positionals(ArgWalker& w, const char* command, std::size_t count, const char* what) {
    if (w.Positional.size() == count)
        return true;
    return w.Fail(std::string(command) + " needs " + what);
}

// Reads options until only positionals are left, then checks the pairs that exclude each other.
// out.Command must already name the command, as it decides which function sees each option.
bool ParseOptions(ArgWalker& w, CliArgs& out) {
    bool text = false;
    std::string name;
    while (w.NextOption(name)) {
        // Help ends the walk at once, so "find --help" succeeds without a pattern or file.
        // Mistakes before it still count, and in "dump --from --help" the word is the value of
        // --from and fails as a number.
        if (name == "--help" || name == "-h") {
            out.Command = CliCommand::Help;
            return true;
        }
        // The last branch stands for diff: ParseCliArgs returns before this point for the commands
        // that take no options.
        const bool ok = out.Command == CliCommand::Dump     ? DumpOption(w, name, out.Dump)
                        : out.Command == CliCommand::Find   ? FindOption(w, name, out.Find, text)
                        : out.Command == CliCommand::Struct ? StructOption(w, name, out.Struct)
                                                            : DiffOption(w, name, out.Diff);
        if (!ok)
            return false;
    }
    // For commands other than find these fields keep their defaults, so both checks pass without
    // asking which command it is.
    if (text && out.Find.Hex)
        return w.Fail("choose one of --text and --hex");
    if (out.Find.Count && out.Find.Context >= 0)
        return w.Fail("--context shows each match, which --count does not list");
    return true;
}

// What is wrong with a hexadecimal pattern, said so that the user can mend it.
std::string HexPatternError(std::string_view hex) {
    constexpr std::string_view digits = "0123456789abcdefABCDEF";
    // Tested before the digits, or "0x41" would be answered with a complaint about the "x", which
    // does not tell the user to drop the prefix.
    if (hex.starts_with("0x") || hex.starts_with("0X"))
        return "a hexadecimal pattern is written without 0x";
    const std::size_t bad = hex.find_first_not_of(digits);
    if (bad != hex.npos) {
        // Blanks are blamed only when removing them leaves nothing but digits: "41 42" becomes
        // "4142" and gets the message about spaces, while "4g" loses nothing and goes on to have
        // its "g" named.
        std::string spaced(hex);
        std::erase_if(spaced, [](char c) { return c == ' ' || c == '\t'; });
        if (spaced.size() < hex.size() && spaced.find_first_not_of(digits) == spaced.npos)
            return "a hexadecimal pattern is written without spaces";
        // The length of the whole character is used, so that one of several bytes is quoted entire
        // and not cut after its first byte.
        return Quoted(hex.substr(bad, Utf8CharLength(hex, bad))) + " is not a hexadecimal digit";
    }
    // From here on hex holds digits only, so its size is the number of digits: "41f" gives " (3
    // given)".
    const std::string given = " (" + std::to_string(hex.size()) + " given)";
    if (hex.size() % 2 != 0)
        return "a hexadecimal pattern needs two digits for each byte" + given;
    // An even number of digits can only fail by its length: an empty pattern has 0, and 33 bytes
    // would have 66.
    return "a hexadecimal pattern is 2 to 64 digits" + given;
}

// Pads to at least four digits, as code points are usually written: 0xE9 gives "U+00E9" and
// 0x1F600 gives "U+1F600". Even eight digits need only 11 characters with the prefix and the
// closing null.
std::string CodePoint(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

} // namespace

bool ParseCliArgs(const std::vector<std::string>& args, CliArgs& out, std::string& error) {
    // Clears what an earlier call left in out, such as collected --eval expressions. It also sets
    // Command to Help, which is why the help branch below assigns nothing.
    out = CliArgs();
    if (args.empty()) {
        error = "no command given";
        return false;
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help")
        return true;
    // These commands return before the walker exists, so arguments after them are not looked at.
    if (command == "--version") {
        out.Command = CliCommand::Version;
        return true;
    }
    if (command == "--list-encodings") {
        out.Command = CliCommand::ListEncodings;
        return true;
    }
    if (command == "dump")
        out.Command = CliCommand::Dump;
    else if (command == "find")
        out.Command = CliCommand::Find;
    else if (command == "diff")
        out.Command = CliCommand::Diff;
    else if (command == "struct")
        out.Command = CliCommand::Struct;
    else {
        error = "unknown command " + Quoted(command);
        return false;
    }
    // The walker keeps references to args and error, so what its Fail writes is the message this
    // function returns. It starts at the second argument, the command being the first.
    ArgWalker w(args, error);
    if (!ParseOptions(w, out))
        return false;
    switch (out.Command) {
    case CliCommand::Dump:
        // A To of -1 means the end of the file and is not compared. Equal offsets pass, because To
        // is itself shown: "--from 10 --to 10" asks for one byte.
        if (out.Dump.To >= 0 && out.Dump.To < out.Dump.From)
            return w.Fail("--to lies before --from");
        if (!Positionals(w, "dump", 1, "one FILE"))
            return false;
        out.Dump.File = w.Positional[0];
        return true;
    case CliCommand::Find:
        if (!Positionals(w, "find", 2, "a PATTERN and a FILE"))
            return false;
        out.Find.Pattern = w.Positional[0];
        out.Find.File = w.Positional[1];
        return true;
    case CliCommand::Diff:
        if (!Positionals(w, "diff", 2, "two files"))
            return false;
        out.Diff.File1 = w.Positional[0];
        out.Diff.File2 = w.Positional[1];
        return true;
    case CliCommand::Struct:
        // Checked before the positionals, so a command line with both mistakes hears about the
        // options first.
        if (out.Struct.Positions && !out.Struct.Evals.empty())
            return w.Fail("choose one of --positions and --eval");
        if (!Positionals(w, "struct", 1, "one FILE"))
            return false;
        out.Struct.File = w.Positional[0];
        return true;
    // Reached when ParseOptions met --help and changed the command to Help; nothing else is
    // required then.
    default: return true;
    }
}

bool CliPatternBytes(const FindArgs& find, std::vector<std::uint8_t>& pattern, std::string& error) {
    // Hexadecimal digits are already bytes, so the character set and the encoding play no part in
    // them.
    if (find.Hex) {
        if (PatternFromHex(find.Pattern, pattern))
            return true;
        error = HexPatternError(find.Pattern);
        return false;
    }
    if (!find.Encoding.empty()) {
        std::u32string text;
        // Utf8Decode moves at past the character it read, so the loop has no step of its own.
        for (std::size_t at = 0; at < find.Pattern.size();) {
            char32_t c = 0;
            if (!Utf8Decode(find.Pattern, at, c)) {
                error = "the pattern is not valid UTF-8";
                return false;
            }
            text += c;
        }
        std::string bytes;
        char32_t bad = 0;
        // The opened encoding is used without a test, so find.Encoding must be a name that opens;
        // EncodingOption lets no other through. The character that cannot be encoded comes back in
        // bad for the message.
        if (!TextDecoder::Open(find.Encoding)->Encode(text, bytes, bad)) {
            error = "character " + CodePoint(bad) + " is not in the text encoding " + find.Encoding;
            return false;
        }
        pattern.assign(bytes.begin(), bytes.end());
        // The limit counts encoded bytes, not characters: 17 letters in UTF-16LE make 34 bytes and
        // are refused, though the same letters fit in a single-byte set.
        if (pattern.empty() || pattern.size() > MaxPatternLength) {
            error = "a pattern is 1 to 32 bytes";
            return false;
        }
        return true;
    }
    // CharSetFor is asked with true for ANSI, hence the negation of Oem.
    const CharSet& set = CharSetFor(!find.Oem);
    const char* setName = find.Oem ? "OEM" : "ANSI";
    pattern.clear();
    for (std::size_t at = 0; at < find.Pattern.size();) {
        char32_t c = 0;
        if (!Utf8Decode(find.Pattern, at, c)) {
            error = "the pattern is not valid UTF-8";
            return false;
        }
        // ASCII stands for itself in both sets, control characters included.
        const int b = c < 0x80 ? static_cast<int>(c) : set.FromUnicode(c);
        // A negative result means the set lacks the character. U+20AC is 0x80 in ANSI but fails
        // for OEM, as "character U+20AC is not in the OEM character set".
        if (b < 0) {
            error = "character " + CodePoint(c) + " is not in the " + setName + " character set";
            return false;
        }
        pattern.push_back(static_cast<std::uint8_t>(b));
    }
    // Each character gave exactly one byte here, so the limit is also 32 characters.
    if (pattern.empty() || pattern.size() > MaxPatternLength) {
        error = "a pattern is 1 to 32 bytes";
        return false;
    }
    return true;
}

// The limits and defaults in this text are typed by hand and must follow the constants: 4096 for
// MaxCliBytesPerLine and MaxCliContext, 65535 for MaxCapture, 250 for DefaultCapture. The literal
// is raw, so line breaks and indentation print as they stand, and a closing parenthesis directly
// followed by a double quote would end it early.
const char* CliHelpText() {
    return R"(Usage: hexlark-cli COMMAND [OPTIONS] ARGUMENTS

Reads files and never writes one. Results go to standard output, errors to
standard error.

  hexlark-cli dump [OPTIONS] FILE
      The dump lines of FILE as a Hexlark window shows them: offset, the bytes
      in hexadecimal, the bytes as characters (written as UTF-8).
      --bytes-per-line N   bytes per line, 1 to 4096 (default 16)
      --decimal            decimal offsets (default hexadecimal)
      --lowercase          lower-case hexadecimal digits
      --oem                characters of the OEM set (code page 437) instead of
                           the ANSI set (Windows-1252)
      --encoding NAME      the characters of a text encoding: any name iconv
                           takes (UTF-8, UTF-16LE, SHIFT_JIS, IBM037, ...), or
                           ansi or oem for the two sets above. A character is
                           shown at its first byte, a wide one taking two
                           columns; the other bytes of a character are spaces,
                           bytes that do not decode "."
      --from OFFSET        the first byte to show (default 0)
      --to OFFSET          the last byte to show (default the end of the file)
      The lines that hold these bytes are shown whole. Offsets are decimal or,
      with 0x, hexadecimal.

  hexlark-cli find [OPTIONS] PATTERN FILE
      The offset of every match, one decimal number per line, in the order in
      which Find from the beginning of the file followed by Find Again marks
      them (with --backward: from the end of the file).
      --text               PATTERN is text, its characters taken in the chosen
                           character set (the default)
      --hex                PATTERN is hexadecimal digits, an even number
      --ignore-case        letter case does not matter
      --oem                the OEM character set for text and letter case
      --encoding NAME      the text is encoded in NAME (as for dump) before the
                           search; with --ignore-case, letters match in their
                           other case where it takes as many bytes (every
                           letter of a single-byte set, A to Z in the other
                           multibyte ones)
      --backward           search from the end of the file towards its start
      --count              only the number of matches
      --context N          after each offset, the match and N bytes before and
                           after it, in hexadecimal, the match in brackets (0 to
                           4096; not with --count)
      A pattern is 1 to 32 bytes; put -- before one that begins with -.

  hexlark-cli diff [--capture R] FILE1 FILE2
      Differences followed by Next Difference until a run does not stop at a
      difference, one line per run:
        differ OFFSET1 LENGTH1 OFFSET2 LENGTH2   a run that stopped at a difference
        ended OFFSET1 LENGTH1 OFFSET2 LENGTH2    one file ended
        equal OFFSET1 OFFSET2                    both files ended together
      The offsets and lengths are the marks the two windows would show. When one
      file ends, it is marked one position past its last byte; the other from its
      first extra byte to the end of the block being compared, and one position
      more. The files are compared in blocks of 32767 bytes from where the run
      started, so this mark is at most 32768 long, however many extra bytes the
      file has.
      --capture R          how far past a difference the files may agree again,
                           1 to 65535 (default 250)

  hexlark-cli struct [OPTIONS] FILE
      What the bytes of FILE mean, by a Kaitai Struct format (.ksy): the tree of
      its fields as one JSON document. A user type is an object of its seq
      fields in order, then its instances; integers are exact, floats numbers or
      "NaN", "Infinity", "-Infinity"; bytes are uppercase hexadecimal pairs
      separated by spaces; an enum is its name (its integer when it has none); a
      field whose if is false is left out; an instance that fails is
      {"error": "..."}. Where the file breaks the format, the branch stops at an
      error node and the rest of the tree is still read.
      --format FILE.ksy    the format (default: one chosen from the format
                           folders by the file's extension, meta/file-extension,
                           and where several or none fit, by the contents of the
                           first seq field; its name goes to standard error)
      --format-path DIR    a folder searched for formats and absolute imports
                           before the format folders; may be repeated
      --positions          every field as {"start": S, "size": N, "value": V}, S
                           the offset in FILE of its bytes (for a field of a
                           substream or of processed bytes, where the bytes it
                           came from begin)
      --eval EXPR          instead of the tree, the JSON value of the expression
                           evaluated in the root type, one line per --eval;
                           {"error": "..."} for one that fails; may be repeated
      The format folders are $XDG_DATA_HOME/hexlark/formats (by default
      ~/.local/share/hexlark/formats) and hexlark/formats under each folder of
      $XDG_DATA_DIRS, with their subfolders. Exit status 0 when the whole tree
      was read, 1 when the file broke the format (or an --eval failed), 2 for a
      bad option, a format that does not load (said with its file, line and
      column) or no format that fits.

  hexlark-cli --version
      The program's name and version.

  hexlark-cli --list-encodings
      The names --encoding takes most often, one a line with what each is for.

Exit status: 0 on success, 1 when nothing was found or the files differ,
2 on an error (a bad argument, or a file that cannot be opened or read;
FIFOs, sockets, devices other than block devices and folders are refused).
)";
}
