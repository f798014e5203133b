// Runs the built hexlark-cli on files in a temporary folder.

#include "core/HelpContexts.h"
#include "core/Helpers.h"
#include "core/HexlarkVersion.h"
#include "platform/HelpFile.h"
#include "tests/HugeFiles.h"
#include "tests/TempDir.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

// Starts the built command-line program as a child process and checks its exit status, standard
// output and standard error against expected text. RunCli does the spawning, waiting and
// collecting, and the tests feed it tables of arguments with files written to a temporary folder.
// The cases expect status 0 for success, 1 for a negative answer such as no match, a difference or
// data that breaks its format, and 2 for a refusal or failure. The test that shortens a file
// during a search spawns the child itself, because RunCli returns only after the child has ended.
extern char** environ;

namespace {

// Status stays -1 when the program could not be started, was killed at the deadline or died from a
// signal, so it matches no status a test expects.
struct CliRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Binary mode keeps NUL and line-end bytes as they are. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Standard output and error go to files of the folder (or standard output to outPath). A
// run that has not ended after 20 seconds is killed and fails the test, so a program
// that blocks on a FIFO shows as a failure, not as a hang.
CliRun RunCli(const TempDir& dir, std::vector<std::string> args, std::string outPath = "") {
    // The default name is compared again after the run to decide whether the output is read back.
    if (outPath.empty())
        outPath = dir.File(".stdout");
    const std::string errPath = dir.File(".stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With standard input at /dev/null, a child that tries to read it gets end of file at once
    // instead of waiting for a terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // O_TRUNC matters because runs in one folder share this name: a shorter message would
    // otherwise keep the tail of an earlier one.
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    args.insert(args.begin(), HEXLARK_CLI_PATH);
    // These pointers lead into the strings of args, so they are taken only after the program's
    // path has been inserted. A later insertion could move the strings and leave the pointers
    // dangling.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // The argument array has no length of its own; posix_spawn finds its end by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Passing environ hands the child the current environment, including variables a test has
    // changed with setenv. The result is an error number, with 0 for success.
    const int started =
        posix_spawn(&pid, HEXLARK_CLI_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    CliRun run;
    if (started != 0) {
        ADD_FAILURE() << "cannot start " << HEXLARK_CLI_PATH;
        return run;
    }
    // The steady clock does not jump when the system time is set, so the limit stays 20 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs and its pid once it has ended,
    // which also fills in status.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The second wait blocks until the killed child is gone and reaps it, so no zombie
            // stays behind.
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "hexlark-cli did not end";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Other targets are not read back: /dev/full, for one, yields endless zero bytes when read.
    run.Out = outPath == dir.File(".stdout") ? ReadWhole(outPath) : "";
    run.Err = ReadWhole(errPath);
    return run;
}

// Holds 27 bytes: 19 of text, CR and LF, a NUL, then 1F 20 41 E9 FF, so the last offset is 26
// (0x1A). The NUL is added as a counted string because a plain literal would end at it.
const std::string WorkedExample =
    std::string("The quick brown fox") + "\x0D\x0A" + std::string(1, '\0') + "\x1F\x20\x41\xE9\xFF";

} // namespace

TEST(HexlarkCli, HelpVersionAndBadCommandLines) {
    TempDir dir;
    const CliRun help = RunCli(dir, {"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("Usage: hexlark-cli"), std::string::npos);
    EXPECT_NE(help.Out.find("--version"), std::string::npos);
    EXPECT_EQ(help.Err, "");
    const CliRun version = RunCli(dir, {"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, std::string("hexlark-cli ") + HexlarkVersion + "\n");
    EXPECT_EQ(version.Err, "");
    const std::string file = dir.Write("f", "AB");
    // In order: no command, no file, an odd number of digits, a pattern of 33 bytes where 32 is
    // the most, and a capture of 0. The argument counts 0, 1, 4, 3 and 5 all differ, so the count
    // in a failure message identifies the case.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{},
                                               {"dump"},
                                               {"find", "--hex", "414", file},
                                               {"find", std::string(33, 'x'), file},
                                               {"diff", "--capture", "0", file, file}}) {
        const CliRun run = RunCli(dir, args);
        EXPECT_EQ(run.Status, 2) << args.size();
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("hexlark-cli: "), std::string::npos);
        EXPECT_NE(run.Err.find("--help"), std::string::npos);
    }
}

TEST(HexlarkCli, DumpShowsTheWindowsLines) {
    TempDir dir;
    const std::string file = dir.Write("example", WorkedExample);
    // A range selects whole lines: --from 9 --to 0x10 with 8 bytes per line prints the lines at 8
    // and 16, which hold those two bytes. Short lines are padded so that the text column stays
    // aligned, and offsets are as wide as the file needs, with zeros in front in hexadecimal and
    // spaces in decimal. With --oem, control bytes such as 0D and 0A have glyphs of their own.
    const struct {
        std::vector<std::string> options;
        std::string out;
    } cases[] = {
        {{"--bytes-per-line", "8"},
         "00: 54 68 65 20 71 75 69 63   The quic\n"
         "08: 6B 20 62 72 6F 77 6E 20   k brown \n"
         "10: 66 6F 78 0D 0A 00 1F 20   fox.... \n"
         "18: 41 E9 FF                  A\u00E9\u00FF     \n"},
        {{"--bytes-per-line", "8", "--decimal", "--lowercase", "--from", "9", "--to", "0x10"},
         " 8: 6b 20 62 72 6f 77 6e 20   k brown \n"
         "16: 66 6f 78 0d 0a 00 1f 20   fox.... \n"},
        {{"--oem", "--from", "16"},
         "10: 66 6F 78 0D 0A 00 1F 20 41 E9 FF " + std::string(17, ' ') +
             "fox\u266A\u25D9.\u25BC A\u0398\u00A0" + std::string(5, ' ') + "\n"},
        // The last byte, and an end past the file's.
        {{"--from", "26", "--to", "99"},
         "10: 66 6F 78 0D 0A 00 1F 20 41 E9 FF" + std::string(18, ' ') +
             "fox.... A\u00E9\u00FF     \n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"dump"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(file);
        const CliRun run = RunCli(dir, args);
        EXPECT_EQ(run.Status, 0);
        // The last option value differs in each case, so it is enough to tell them apart.
        EXPECT_EQ(run.Out, c.out) << c.options.back();
    }
}

// Each message names what is wrong, with names shown so that no byte of them reaches the
// terminal as a control.
TEST(HexlarkCli, MessagesSayWhatIsWrong) {
    TempDir dir;
    const std::string file = dir.Write("example", WorkedExample); // 27 bytes
    const std::string empty = dir.Write("empty", "");
    // Holds an escape sequence, a BEL, a control character encoded in two UTF-8 bytes and a byte
    // that is not valid UTF-8. The literal is split because "\x9B2" would be read as one longer
    // hexadecimal escape.
    const std::string escape = "x\x1B]0;owned\x07\xC2\x9B"
                               "2J\xFFy";
    // The limits are tested just past their edges: 66 digits make 33 bytes, one too many, and
    // offset 27 is the first one outside a file whose last byte is at 26. In an empty file, offset
    // 1 is already outside.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"find", "--hex", "4g", file}, "'g' is not a hexadecimal digit"},
        {{"find", "--hex", "zz", file}, "'z' is not a hexadecimal digit"},
        {{"find", "--hex", "41\x1B", file}, "'\\x1B' is not a hexadecimal digit"},
        {{"find", "--hex", "0x48", file}, "a hexadecimal pattern is written without 0x"},
        {{"find", "--hex", "48 65", file}, "a hexadecimal pattern is written without spaces"},
        {{"find", "--hex", "414", file}, "needs two digits for each byte (3 given)"},
        {{"find", "--hex", std::string(66, 'a'), file}, "is 2 to 64 digits (66 given)"},
        {{"dump", "--from", "27", file},
         "--from 27 lies past the end of '" + file + "', which holds 27 bytes"},
        {{"dump", "--from", "1", empty}, "--from 1 lies past the end of '" + empty + "'"},
        {{"dump", dir.File(escape)},
         "cannot open '" +
             dir.File("x\\x1B]0;owned\\x07\\xC2\\x9B"
                      "2J\\xFFy") +
             "'"},
        {{"find", "A", dir.File("\t\n")}, "cannot open '" + dir.File("\\x09\\x0A") + "'"},
        {{"dump", "--from", escape, file}, "invalid value 'x\\x1B]0;owned"},
        {{escape}, "unknown command 'x\\x1B]0;owned"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(dir, c.args);
        EXPECT_EQ(run.Status, 2) << c.err;
        EXPECT_EQ(run.Out, "") << c.err;
        EXPECT_TRUE(run.Err.starts_with("hexlark-cli: ")) << run.Err;
        EXPECT_NE(run.Err.find(c.err), std::string::npos) << run.Err;
        // Looks for the raw bytes themselves, since the check above would still pass if a message
        // showed the name once escaped and once as it is.
        EXPECT_EQ(run.Err.find_first_of("\x1B\x07\x9B\xFF"), std::string::npos) << run.Err;
    }
    // The start of an empty file is still a place to dump from.
    const CliRun start = RunCli(dir, {"dump", "--from", "0", empty});
    EXPECT_EQ(start.Status, 0);
    EXPECT_EQ(start.Out, "");
}

TEST(HexlarkCli, DumpShowsOffsetsPastFourGiBInASixGiBSparseFile) {
    TempDir dir;
    // Offsets from here on need more than 32 bits. If one were cut to 32 bits, the first dump
    // would start at 0x10, where the file holds zeros, and not at the text.
    const Long four = Long{1} << 32;
    const std::string file = dir.Sparse("six", Long{6} << 30);
    WriteAt(file, four + 16, "Hexlark");
    // The end is inclusive: 0x100000010 to 0x10000001F is 16 bytes, exactly one line.
    const CliRun hex = RunCli(dir, {"dump", "--from", "0x100000010", "--to", "0x10000001F", file});
    EXPECT_EQ(hex.Status, 0);
    EXPECT_EQ(hex.Out,
              "100000010: 48 65 78 6C 61 72 6B 00 00 00 00 00 00 00 00 00   Hexlark.........\n");
    // The range is a single byte, yet the whole line of four that holds it is printed. The text
    // starts at four + 16, so four + 20 is its fifth letter, and the line reads "ark" and a zero.
    const CliRun dec =
        RunCli(dir, {"dump", "--decimal", "--bytes-per-line", "4", "--from",
                     std::to_string(four + 20), "--to", std::to_string(four + 20), file});
    EXPECT_EQ(dec.Out, "4294967316: 61 72 6B 00   ark.\n");
}

TEST(HexlarkCli, FindListsMatchesInTheOrderFindAgainMarksThem) {
    TempDir dir;
    // Offsets: x at 0, A at 1 to 3, x at 4, a at 5 to 7, C9 at 8 and E9 at 9.
    const std::string file = dir.Write("letters", "xAAAxaaa\xC9\xE9");
    const std::string empty = dir.Write("empty", "");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
    } cases[] = {
        {{"AA", file}, 0, "1\n2\n"},
        {{"--backward", "AA", file}, 0, "2\n1\n"},
        {{"--ignore-case", "AA", file}, 0, "1\n2\n5\n6\n"},
        {{"--hex", "4141", file}, 0, "1\n2\n"},
        {{"--ignore-case", "\u00C9", file}, 0, "8\n9\n"},
        {{"--ignore-case", "--oem", "--hex", "C9", file}, 0, "8\n"},
        {{"--count", "--ignore-case", "AA", file}, 0, "4\n"},
        {{"AAAA", file}, 1, ""},
        {{"--count", "AAAA", file}, 1, "0\n"},
        {{"--context", "2", "AA", file}, 0, "1 78 [41 41] 41 78\n2 78 41 [41 41] 78 61\n"},
        {{"--context", "0", "--backward", "x", file}, 0, "4 [78]\n0 [78]\n"},
        {{"--context", "1", "\u00E9", file}, 0, "9 C9 [E9]\n"},
        {{"A", empty}, 1, ""},
        {{"--backward", "A", empty}, 1, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"find"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = RunCli(dir, args);
        // The pattern is the last argument but one, just before the file.
        EXPECT_EQ(run.Status, c.status) << c.args[c.args.size() - 2];
        EXPECT_EQ(run.Out, c.out) << c.args[c.args.size() - 2];
        EXPECT_EQ(run.Err, "");
    }
}

TEST(HexlarkCli, DiffPrintsTheMarksOfEveryRun) {
    TempDir dir;
    // 200 bytes that all differ, so after a change there is just one place where the two files
    // line up again. FF does not occur among them, which makes the changed and inserted bytes
    // foreign to the other file.
    std::string a200;
    for (int b = 0; b < 200; ++b)
        a200 += static_cast<char>(b);
    std::string changed = a200, inserted = a200, swapped = a200;
    changed[100] = '\xFF';
    inserted.insert(100, 5, '\xFF');
    std::swap(swapped[100], swapped[101]);
    // A pattern that repeats only every 251 bytes, as 251 is prime and does not divide 7919.
    std::string big(100000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7919 % 251);
    // The length of one compared block, which the cases below use as a boundary.
    const std::string block = big.substr(0, 32767);
    // A mark is a start and a length for each file, and "ended" marks run one past the extra
    // bytes: ten more after 1000 give 1000 11 against 1000 1. The extra part is counted only to
    // the end of the block, so 99,990 more bytes after offset 10 give 32767 - 10 + 1 = 32758. The
    // closing "equal" line gives the two sizes and appears after differences too, so the status
    // tells whether there were any.
    const struct {
        const char* name;
        std::string A;
        std::string B;
        std::vector<std::string> options;
        int status;
        std::string out;
    } cases[] = {
        {"identical", big, big, {}, 0, "equal 100000 100000\n"},
        {"empty", "", "", {}, 0, "equal 0 0\n"},
        {"ten more", big.substr(0, 1000), big.substr(0, 1010), {}, 1, "ended 1000 1 1000 11\n"},
        {"one block", block, block + "12345", {}, 1, "ended 32767 1 32767 6\n"},
        {"99,990 more", big, big.substr(0, 10), {}, 1, "ended 10 32758 10 1\n"},
        {"changed at 100", a200, changed, {}, 1, "differ 100 1 100 1\nequal 200 200\n"},
        {"five inserted", a200, inserted, {}, 1, "differ 100 1 100 5\nequal 200 205\n"},
        {"R = 1 tie",
         a200,
         swapped,
         {"--capture", "1"},
         1,
         "differ 100 1 100 1\ndiffer 101 1 102 1\nequal 200 200\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"diff"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(dir.Write("a", c.A));
        args.push_back(dir.Write("b", c.B));
        const CliRun run = RunCli(dir, args);
        EXPECT_EQ(run.Status, c.status) << c.name;
        EXPECT_EQ(run.Out, c.out) << c.name;
    }
}

// The longer file's mark ends with the block being compared, not with the file: each text
// that describes it names the longest mark a run gives.
TEST(HexlarkCli, TheLongestEndedMarkIsTheOneDescribed) {
    TempDir dir;
    const CliRun run = RunCli(dir, {"diff", dir.Write("long", std::string(100000, 'x')),
                                    dir.Write("empty", "")});
    ASSERT_EQ(run.Status, 1);
    ASSERT_TRUE(run.Out.starts_with("ended 0 ")) << run.Out;
    // Takes the number after "ended 0 ", which is eight characters long. A mark that starts at
    // offset 0 covers the whole block, so none can be longer: by the sum used for the diff cases
    // it is 32767 - 0 + 1 = 32768.
    const std::string longest = "at most " + run.Out.substr(8, run.Out.find(' ', 8) - 8);
    // Undoes line wrapping so that a phrase broken across lines is still found: line ends and tabs
    // become spaces, and a line end after a space is dropped. "at most", a line end and "32768"
    // become "at most 32768".
    const auto oneLine = [](std::string text) {
        std::string out;
        for (char c : text)
            if (c != '\n' || !out.ends_with(' '))
                out += c == '\n' || c == '\t' ? ' ' : c;
        return out;
    };
    const HelpFile help = HelpFile::Load(HEXLARK_HELP_SOURCE);
    // Has to stop the test on failure, because the table below dereferences the topic.
    ASSERT_NE(help.Find(HelpContextKey(HC_COMPARING)), nullptr);
    const struct {
        const char* name;
        std::string text;
    } texts[] = {
        {"--help", RunCli(dir, {"--help"}).Out},
        {"manual page", ReadWhole(HEXLARK_CLI_MANUAL_SOURCE)},
        {"help topic", help.Find(HelpContextKey(HC_COMPARING))->Text},
    };
    for (const auto& t : texts)
        EXPECT_NE(oneLine(t.text).find(longest), std::string::npos) << t.name << ": " << longest;
}

TEST(HexlarkCli, RefusesWhatCannotBeOpenedAtOnce) {
    TempDir dir;
    const std::string fifo = dir.File("fifo");
    // Nothing ever opens the other end of this FIFO, so an ordinary blocking open for reading
    // would wait until RunCli's deadline.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = dir.Write("file", "AB");
    const struct {
        std::string path;
        std::string reason;
    } inputs[] = {
        {fifo, "is a FIFO"}, {dir.Path(), "is a directory"}, {dir.File("missing"), "No such file"}};
    for (const auto& input : inputs) {
        // For diff the good file comes first, so the message has to name the second file and not
        // just the first argument.
        for (const auto& args : std::vector<std::vector<std::string>>{
                 {"dump", input.path}, {"find", "A", input.path}, {"diff", file, input.path}}) {
            const CliRun run = RunCli(dir, args);
            EXPECT_EQ(run.Status, 2) << args[0] << " " << input.reason;
            EXPECT_EQ(run.Out, "");
            EXPECT_NE(run.Err.find("cannot open '" + input.path + "': " + input.reason),
                      std::string::npos)
                << run.Err;
        }
    }
}

TEST(HexlarkCli, FilesThatReportNoSizeAreReadToTheirEnd) {
    TempDir dir;
    // The kernel's file of a process's command line reports 0 bytes; hexlark-cli's own
    // holds the arguments it was given.
    const std::string own = "/proc/self/cmdline";
    const CliRun run = RunCli(dir, {"dump", own});
    // The kernel ends each argument with a NUL, the last one included. The first argument is the
    // program's path, as RunCli passes it.
    const std::string args = std::string(HEXLARK_CLI_PATH) + '\0' + "dump" + '\0' + own + '\0';
    // Dumping the same bytes from an ordinary file gives the expected text, offset width included,
    // without spelling it out here.
    const CliRun same = RunCli(dir, {"dump", dir.Write("args", args)});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    // Without this, two empty dumps would count as equal.
    ASSERT_FALSE(same.Out.empty());
    EXPECT_EQ(run.Out, same.Out);

    // One that holds more than is measured is read as far as that, and says so.
    const std::string pages = "/proc/self/pagemap";
    const CliRun found = RunCli(dir, {"find", "--count", "--hex", "ff", pages});
    // How many FF bytes there are depends on the running process, so both "found" and "not found"
    // are accepted and only an error is not.
    EXPECT_NE(found.Status, 2) << found.Err;
    EXPECT_EQ(found.Err,
              "hexlark-cli: '" + pages + "' reports no size; only its first 64 MiB are read\n");
}

TEST(HexlarkCli, AFailedWriteIsAnError) {
    TempDir dir;
    const std::string file = dir.Write("file", std::string(100000, 'x'));
    // Each write to /dev/full fails as if the disk were full.
    const CliRun run = RunCli(dir, {"dump", file}, "/dev/full");
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("cannot write"), std::string::npos);
}

namespace {

// The bytes the process has read so far, from /proc; -1 once it cannot be had.
long long BytesRead(pid_t pid) {
    // The file is made of lines such as "rchar: 4096", read here as pairs. rchar counts what read
    // calls returned, including the reads made while the program starts, so it runs slightly ahead
    // of the progress in the searched file.
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

} // namespace

TEST(HexlarkCli, AFileCutShortDuringFindEndsTheSearchThere) {
    // Every byte matches, so the count says how far the search got. The file is cut at a
    // different point of the search each time, from before it opens the file to near its
    // end: the search ends where the file now ends, between the new size and the old one,
    // and the process always exits on its own.
    constexpr long long Size = 24LL << 20;
    TempDir dir;
    const std::string file = dir.File("shrinking"), out = dir.File("count");
    for (int round = 0; round < 40; ++round) {
        {
            std::ofstream write(file, std::ios::binary | std::ios::trunc);
            const std::string block(1 << 20, 'a');
            for (long long done = 0; done < Size; done += static_cast<long long>(block.size()))
                write << block;
        }
        // Size / 40 is 629145. In rounds 0 to 19 the file is cut at the point waited for; in
        // rounds 20 to 39 it is cut well behind it. Round 25 waits for 25 steps, 15728625 bytes,
        // and cuts to 5 steps, 3145725 bytes. In round 0 both are zero, so the file is emptied
        // right after the start.
        const long long cutTo = Size / 40 * (round % 20);
        const long long readFirst = Size / 40 * round;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::vector<std::string> args = {HEXLARK_CLI_PATH, "find", "--count", "a", file};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, HEXLARK_CLI_PATH, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // Until the search has read that far, or has ended.
        for (long long read = 0; read >= 0 && read < readFirst;) {
            read = BytesRead(pid);
            // Cleared on each pass, since si_pid staying 0 is how waitid reports that the child
            // has not ended. WNOWAIT leaves an ended child to be collected, so the waitpid below
            // still gets its status.
            siginfo_t ended{};
            if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
                ended.si_pid != 0)
                break;
        }
        Truncate(file, cutTo);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Reading a memory-mapped page past the new end of a file raises SIGBUS, which would show
        // up here as a signal.
        ASSERT_TRUE(WIFEXITED(status)) << "round " << round << ": signal " << WTERMSIG(status);
        // A count is printed even when it is zero, so there is a number to parse in the rounds
        // that cut to nothing.
        const long long found = std::stoll(ReadWhole(out));
        EXPECT_EQ(WEXITSTATUS(status), found > 0 ? 0 : 1) << round;
        // Bytes below the cut are there throughout and each one matches, so the count cannot be
        // lower than the new size.
        EXPECT_GE(found, cutTo) << round;
        EXPECT_LE(found, Size) << round;
    }
}

// A dump at the top of the offset range ends with the file's last line, short or whole.
TEST(HexlarkCli, DumpReachesTheLastLineAtTheTopOfTheOffsetRange) {
    std::string why;
    const std::unique_ptr<TempDir> dir = HugeFileFolder(why);
    // Without a folder that can hold such files the test is skipped, with the reason in why.
    if (!dir)
        GTEST_SKIP() << why;
    for (const Long size : TopSizes) {
        const std::string path = dir->Sparse("top", size);
        WriteAt(path, size - 3, "end");
        // 16 divides a power of two and 3 does not, so the last line begins and ends at different
        // places for the two widths.
        for (const Long n : {16, 3}) {
            const Long from = size - 40;
            const CliRun run = RunCli(*dir, {"dump", "--bytes-per-line", std::to_string(n),
                                             "--from", std::to_string(from), path});
            ASSERT_EQ(run.Status, 0) << size << " " << n << run.Err;
            // Counts lines from the one holding the first offset to the one holding the last byte.
            // For a size of 100 and n = 16, from is 60 and the result is 6 - 3 + 1 = 4: the lines
            // at 48, 64, 80 and 96.
            const Long lines = (size - 1) / n - from / n + 1;
            EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), lines) << size << " " << n;
            // Starts the search before the final line end, so it finds the end of the last line
            // but one.
            const std::size_t lastLine = run.Out.rfind('\n', run.Out.size() - 2) + 1;
            // Sixteen digits and the terminating NUL.
            char offset[17] = {};
            LongToHex(offset, static_cast<std::uint64_t>((size - 1) / n * n), 16,
                      "0123456789ABCDEF");
            EXPECT_EQ(run.Out.substr(lastLine, 17), std::string(offset) + ":") << size << " " << n;
            const std::string last = run.Out.substr(lastLine, run.Out.size() - lastLine - 1);
            // The last line ends with as much of "end" as it holds.
            const auto held = static_cast<std::size_t>(std::min<Long>((size - 1) % n + 1, 3));
            // Trailing spaces are the padding of a short line and are skipped first, which works
            // because "end" has no space in it.
            EXPECT_EQ(last.substr(last.find_last_not_of(' ') + 1 - held, held),
                      std::string("end").substr(3 - held))
                << size << " " << n;
        }
    }
}

namespace {

const char* const PairKsy = "meta:\n  id: pair\n  title: A pair\n  endian: le\nseq:\n"
                            "  - {id: magic, contents: 'PR'}\n  - {id: a, type: u2}\n  - {id: b, type: s1}\n"
                            "instances:\n  sum:\n    value: a + b\n";

} // namespace

TEST(HexlarkCli, StructPrintsTheTreeAndSaysWhetherTheFileBrokeTheFormat) {
    TempDir dir;
    const std::string ksy = dir.Write("pair.ksy", PairKsy);
    const std::string whole = dir.Write("whole.bin", std::string("PR\x01\x02\xFF", 5));
    const std::string cut = dir.Write("cut.bin", std::string("PR\x01", 3));
    // In the whole file a is 01 02 read little-endian, 0x0201 = 513, b is FF as a signed byte, -1,
    // and sum is 512; sum is computed, so it has no position. In the cut file a needs two bytes at
    // offset 2 and one is left: b is missing from the tree, and sum repeats the error of a. With
    // --eval, a failing expression prints its error in its own place and the others are still
    // answered.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
    } runs[] = {
        {{"struct", "--format", ksy, whole}, 0, "{\"magic\":\"50 52\",\"a\":513,\"b\":-1,\"sum\":512}\n"},
        {{"struct", "--format=" + ksy, "--positions", whole}, 0,
         "{\"magic\":{\"start\":0,\"size\":2,\"value\":\"50 52\"},\"a\":{\"start\":2,\"size\":2,\"value\":513},"
         "\"b\":{\"start\":4,\"size\":1,\"value\":-1},\"sum\":512}\n"},
        {{"struct", "--format", ksy, cut}, 1,
         "{\"magic\":\"50 52\",\"a\":{\"error\":\"end of stream: 2 bytes wanted at 2, 1 left (at offset 2)\"},"
         "\"sum\":{\"error\":\"end of stream: 2 bytes wanted at 2, 1 left (at offset 2)\"}}\n"},
        {{"struct", "--format", ksy, "--eval", "sum * 2", "--eval", "a.to_s", whole}, 0, "1024\n\"513\"\n"},
        {{"struct", "--format", ksy, "--eval", "a", "--eval", "missing", "--eval", "(", whole}, 1,
         "513\n{\"error\":\"no field, instance or param \\\"missing\\\" in pair\"}\n"
         "{\"error\":\"column 2: expected a value, a name or '(', found the end\"}\n"},
    };
    for (const auto& r : runs) {
        const CliRun run = RunCli(dir, r.args);
        EXPECT_EQ(run.Status, r.status) << r.args.back() << run.Err;
        EXPECT_EQ(run.Out, r.out);
    }
}

TEST(HexlarkCli, StructRefusesBadOptionsAndFormatsThatDoNotLoad) {
    TempDir dir;
    const std::string file = dir.Write("f.bin", "x");
    const std::string bad = dir.Write("bad.ksy", "meta:\n  id: bad\nseq:\n  - id: a\n    type: u9\n");
    // The position in the first message is line and column: "u9" stands on the fifth line after
    // four spaces and "type: ", so at column 11.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } runs[] = {
        {{"struct", "--format", bad, file}, bad + ":5:11: seq/0/type: unknown type \"u9\""},
        {{"struct", "--format", dir.File("none.ksy"), file}, "cannot open the format"},
        {{"struct", "--format", bad}, "struct needs one FILE"},
        {{"struct", "--positions", "--eval", "1", file}, "choose one of --positions and --eval"},
        {{"struct", "--colour", file}, "unknown option '--colour' for struct"},
    };
    for (const auto& r : runs) {
        const CliRun run = RunCli(dir, r.args);
        EXPECT_EQ(run.Status, 2) << r.err;
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find(r.err), std::string::npos) << run.Err;
    }
}

TEST(HexlarkCli, StructChoosesAFormatFromTheFormatFolders) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("home/hexlark/formats/deeper"));
    std::filesystem::create_directories(dir.File("system/hexlark/formats"));
    std::filesystem::create_directories(dir.File("given"));
    // Replacing zero characters inserts the extension line in front of "  endian".
    dir.Write("home/hexlark/formats/deeper/pair.ksy",
              std::string(PairKsy).replace(std::string(PairKsy).find("  endian"), 0, "  file-extension: pr\n"));
    dir.Write("system/hexlark/formats/word.ksy",
              "meta:\n  id: word\n  file-extension: pr\nseq:\n  - {id: magic, contents: 'WD'}\n  - {id: w, type: u2be}\n");
    // A format in the searched folders that does not load must not keep the others from being
    // used.
    dir.Write("given/broken.ksy", "not: a: format");
    const char* home = std::getenv("XDG_DATA_HOME");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    // Copied before setenv, which may invalidate what getenv returned. The old pointers are later
    // only tested for null.
    const std::string savedHome = home ? home : "", savedDirs = dirs ? dirs : "";
    // Set in this process, since RunCli passes its environment on to the child.
    setenv("XDG_DATA_HOME", dir.File("home").c_str(), 1);
    setenv("XDG_DATA_DIRS", dir.File("system").c_str(), 1);
    // In a.pr, w is big-endian: 01 02 is 0x0102 = 258. The message names a format by its title, "A
    // pair", or by its id where it has no title, "word".
    const struct {
        std::string name, bytes;
        int status;
        std::string out, err;
    } files[] = {
        // Two formats claim .pr: the contents decide.
        {"a.pr", "WD\x01\x02", 0, "{\"magic\":\"57 44\",\"w\":258}\n", "as word"},
        {"b.pr", std::string("PR\x01\x00\x02", 5), 0, "{\"magic\":\"50 52\",\"a\":1,\"b\":2,\"sum\":3}\n", "as A pair"},
        // No extension fits: the contents of every format are tried.
        {"c.bin", std::string("WD\x00\x05", 4), 0, "{\"magic\":\"57 44\",\"w\":5}\n", "chosen by its contents"},
        {"d.bin", "??", 2, "", "no format in the format folders fits"},
    };
    for (const auto& f : files) {
        const CliRun run = RunCli(dir, {"struct", "--format-path", dir.File("given"), dir.Write(f.name, f.bytes)});
        EXPECT_EQ(run.Status, f.status) << f.name << run.Err;
        EXPECT_EQ(run.Out, f.out) << f.name;
        EXPECT_NE(run.Err.find(f.err), std::string::npos) << f.name << ": " << run.Err;
    }
    // A variable that was not set is removed again, not left empty. The loop above uses EXPECT,
    // which does not leave the test on a failure, so these lines are still reached.
    home ? setenv("XDG_DATA_HOME", savedHome.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    dirs ? setenv("XDG_DATA_DIRS", savedDirs.c_str(), 1) : unsetenv("XDG_DATA_DIRS");
}

TEST(HexlarkCli, DumpAndFindInATextEncoding) {
    TempDir dir;
    // The length is given because the text is full of NULs: eight characters of two bytes each.
    const std::string utf16 =
        dir.Write("utf16", std::string("A\0\x53\x30\x93\x30\x6B\x30\x61\x30\x6F\x30h\0I\0", 16));
    // The literals are split before "e" and "E", which would otherwise be taken as further
    // hexadecimal digits of \x9F.
    const std::string utf8 = dir.Write("utf8", "Gr\xC3\xBC\xC3\x9F" "e GR\xC3\x9C\xC3\x9F" "E \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\n");
    const std::string sjis = dir.Write("sjis", "\x93\xFA\x96\x7Bgo GO\x83\x41");
    // Text takes one column for each byte: a character is shown where it begins, and the columns
    // it does not fill are blank. The last character of the utf8 file occupies offsets 22 to 24,
    // so it is shown on the line at 10 and its third byte leaves a blank on the line at 18. Find
    // reports byte offsets: "hI" follows six two-byte characters, so it is at 12.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
    } cases[] = {
        {{"dump", "--encoding", "UTF-16LE", utf16}, 0,
         "0: 41 00 53 30 93 30 6B 30 61 30 6F 30 68 00 49 00   A \u3053\u3093\u306B\u3061\u306Fh I \n"},
        {{"dump", "--encoding", "UTF-8", "--bytes-per-line", "8", utf8}, 0,
         "00: 47 72 C3 BC C3 9F 65 20   Gr\u00FC \u00DF e \n"
         "08: 47 52 C3 9C C3 9F 45 20   GR\u00DC \u00DF E \n"
         "10: E6 97 A5 E6 9C AC E8 AA   \u65E5 \u672C \u8A9E\n"
         "18: 9E 0A                      .      \n"},
        // The short names stand for the two character sets.
        {{"dump", "--encoding", "oem", "--bytes-per-line", "2", sjis, "--to", "1"}, 0,
         "0: 93 FA   \u00F4\u00B7\n"},
        {{"find", "--encoding", "UTF-16LE", "\u3053\u3093\u306B\u3061\u306F", utf16}, 0, "2\n"},
        {{"find", "--encoding", "UTF-16LE", "--ignore-case", "Hi", utf16}, 0, "12\n"},
        {{"find", "--encoding", "UTF-8", "--ignore-case", "gr\u00FC\u00DFe", utf8}, 0, "0\n8\n"},
        {{"find", "--encoding", "UTF-8", "--ignore-case", "--count", "gr\u00FC\u00DFe", utf8}, 0, "2\n"},
        {{"find", "--encoding", "UTF-8", "gr\u00FC\u00DFe", utf8}, 1, ""},
        // Shift_JIS folds A to Z, and not the second byte of a character: "\x83\x41" is ア.
        {{"find", "--encoding", "SHIFT_JIS", "--ignore-case", "\u65E5\u672Cgo", sjis}, 0, "0\n"},
        {{"find", "--encoding", "SHIFT_JIS", "--ignore-case", "--hex", "8361", sjis}, 1, ""},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(dir, c.args);
        EXPECT_EQ(run.Status, c.status) << c.args[2];
        EXPECT_EQ(run.Out, c.out) << c.args[2];
        EXPECT_EQ(run.Err, "");
    }
    const struct {
        std::vector<std::string> args;
        std::string err;
    } refused[] = {
        {{"dump", "--encoding", "NO-SUCH", utf8},
         "hexlark-cli: unknown text encoding 'NO-SUCH'; hexlark-cli --list-encodings lists them\n"},
        {{"find", "--encoding", "ISO-8859-1", "\u20AC", utf8},
         "hexlark-cli: character U+20AC is not in the text encoding ISO-8859-1\n"},
    };
    for (const auto& c : refused) {
        const CliRun run = RunCli(dir, c.args);
        EXPECT_EQ(run.Status, 2);
        // Compares the whole first line of the message, and nothing after it.
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n') + 1), c.err);
    }
    const CliRun list = RunCli(dir, {"--list-encodings"});
    EXPECT_EQ(list.Status, 0);
    // The line end put in front lets the first line of the list match as well, and the space after
    // each name keeps a longer name from passing for it.
    for (const char* name : {"ansi ", "oem ", "UTF-16LE ", "SHIFT_JIS ", "IBM037 "})
        EXPECT_NE(("\n" + list.Out).find(std::string("\n") + name), std::string::npos) << name;
}
