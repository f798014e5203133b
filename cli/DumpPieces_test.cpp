/*
 * Checks that DumpLines gives the same text on several threads as on one, and that it ends
 * properly when the file is too short or the output refuses a piece. The tests run DumpOf on files
 * of random or mixed bytes and compare the collected text, taking the run on one thread as the
 * reference.
 */
#include "cli/DumpPieces.h"
#include "encoding/TextDecoder.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Dumped {
    DumpEnd How = DumpEnd::Whole;
    std::string Text;
    int Pieces = 0;
};

// Collects the dump in memory instead of writing it. The callback refuses the piece numbered
// stopAfter, as a failed write would; the count starts at 1, so the default of -1 refuses none.
Dumped DumpOf(const std::string& path, Long from, Long end, Long chunk, int perLine, int threads,
              int stopAfter = -1, const TextDecoder* decoder = nullptr) {
    LineFormat f;
    f.BytesPerLine = perLine;
    f.HexOffsets = true;
    f.OffsetDigits = 8;
    f.HexDigits = "0123456789ABCDEF";
    const Utf8DumpFormatter formatter(f, CharSetFor(true), decoder);
    ReadOnlyFile file;
    EXPECT_TRUE(file.Open(path));
    Dumped d;
    int error = 0;
    d.How = DumpLines(file, from, end, chunk, perLine, formatter, threads,
                      [&](std::string_view text) {
                          d.Text += text;
                          return ++d.Pieces != stopAfter;
                      },
                      error);
    return d;
}

} // namespace

// The pieces formatted on several threads make the text that one thread makes, in order, for
// every line width and for ranges that start and end inside pieces.
TEST(DumpPieces, SeveralThreadsWriteWhatOneWrites) {
    TempDir dir;
    // Not a multiple of 7, 16 or 32, so at those widths the last line is a short one: at 16 bytes
    // a line it holds a single byte.
    const Long size = 3 * 1000 * 1000 + 17;
    const std::string path = dir.Write("data", RandomBytes(static_cast<std::size_t>(size), 8));
    for (const int perLine : {1, 7, 16, 32}) {
        // Cut down to whole lines, as DumpLines requires: 7 bytes a line give 9362 lines, or 65534
        // bytes.
        const Long chunk = perLine * (65536 / perLine);
        for (const auto& [from, end] : {std::pair<Long, Long>{0, size}, {Long{perLine} * 1001, size - 5000}}) {
            const Dumped one = DumpOf(path, from, end, chunk, perLine, 1);
            ASSERT_EQ(one.How, DumpEnd::Whole);
            for (const int threads : {2, 3}) {
                const Dumped many = DumpOf(path, from, end, chunk, perLine, threads);
                EXPECT_EQ(many.How, DumpEnd::Whole) << perLine << " " << threads;
                // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text.
                EXPECT_TRUE(many.Text == one.Text) << perLine << " " << threads << " " << from;
            }
        }
    }
}

// So do the pieces of a decoded column, as many as a decoded dump starts, each thread
// decoding into cells of its own, with characters cut by the pieces' ends.
TEST(DumpPieces, SeveralThreadsWriteWhatOneWritesInATextEncoding) {
    TempDir dir;
    std::string text;
    const std::string random = RandomBytes(200000, 9);
    // Mixes characters of three and four bytes with stretches of random bytes that need not form
    // characters, so the decoder meets broken input too.
    for (std::size_t at = 0; text.size() < 2000000; at = (at + 997) % random.size())
        text += at % 3 ? "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80 text " : random.substr(at, 50);
    const std::string path = dir.Write("text", text);
    // The same bytes are read in both encodings; they are not converted for the second.
    for (const char* name : {"UTF-8", "UTF-16LE"}) {
        const auto decoder = TextDecoder::Open(name);
        for (const int perLine : {7, 16}) {
            const Long chunk = perLine * (65536 / perLine);
            const Long size = static_cast<Long>(text.size());
            const Dumped one = DumpOf(path, 0, size, chunk, perLine, 1, -1, decoder.get());
            ASSERT_EQ(one.How, DumpEnd::Whole);
            const Dumped many = DumpOf(path, 0, size, chunk, perLine, 6, -1, decoder.get());
            EXPECT_EQ(many.How, DumpEnd::Whole) << name << " " << perLine;
            EXPECT_TRUE(many.Text == one.Text) << name << " " << perLine;
        }
    }
}

TEST(DumpPieces, AShortReadEndsTheDumpAndAFailedWriteStopsIt) {
    TempDir dir;
    const std::string path = dir.Write("data", RandomBytes(1000000, 9));
    for (const int threads : {1, 3}) {
        // As if the file shrank after its size was taken.
        const Dumped shrunk = DumpOf(path, 0, 5000000, 65536, 16, threads);
        EXPECT_EQ(shrunk.How, DumpEnd::Shrunk);
        // The 16th piece finds only 16960 of its 65536 bytes, and their lines must still be
        // written.
        EXPECT_TRUE(shrunk.Text == DumpOf(path, 0, 1000000, 65536, 16, 1).Text);
        const Dumped stopped = DumpOf(path, 0, 1000000, 65536, 16, threads, 3);
        EXPECT_EQ(stopped.How, DumpEnd::WriteFailed);
        // Threads may have formatted later pieces already, but none may reach the output after the
        // refused one.
        EXPECT_EQ(stopped.Pieces, 3);
    }
}
