#include "cli/DumpPieces.h"

#include "core/OffsetMath.h"
#include "core/OrderedPieces.h"
#include "core/Prefault.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace {

// Below this, the threads' start is a good part of the dump.
constexpr Long ParallelFrom = Long{8} << 20;
// The output is written while the next pieces are formatted; more threads than this only
// wait for it. A decoded character column takes several times as long to format, which
// keeps more threads busy before the output waits.
constexpr int MostThreads = 3;
constexpr int MostDecodingThreads = 6;
// Pieces that may be formatted ahead of the output, for each thread.
constexpr int PiecesPerThread = 2;

struct Piece {
    DumpEnd How = DumpEnd::Whole;
    int Error = 0;
    std::unique_ptr<char[]> Text;
    std::size_t Room = 0;
    std::size_t Length = 0;
};

// Reads and formats one piece into its text; `bytes` holds chunk bytes.
void Format(const ReadOnlyFile& file, Long pos, Long want, const Utf8DumpFormatter& formatter,
            Long lineBytes, std::uint8_t* bytes, Piece& piece) {
    errno = 0;
    // A decoded column needs the bytes around the piece too, as far as the file has them.
    const Long margin = formatter.Margin();
    const Long before = std::min(margin, pos);
    const Long read = file.ReadAt(pos - before, bytes, static_cast<std::size_t>(before + want + margin));
    const Long got = read < 0 ? read : std::clamp<Long>(read - before, 0, want);
    piece.Length = 0;
    if (got < 0) {
        piece.How = DumpEnd::ReadFailed;
        piece.Error = errno;
        return;
    }
    piece.How = got < want ? DumpEnd::Shrunk : DumpEnd::Whole;
    const auto lines = static_cast<std::size_t>((got + lineBytes - 1) / lineBytes);
    const std::size_t room = lines * formatter.MaxLineBytes();
    if (room > piece.Room) {
        piece.Text = std::make_unique_for_overwrite<char[]>(room);
        PrefaultPages(piece.Text.get(), room);
        piece.Room = room;
    }
    char* end = formatter.FormatLines(piece.Text.get(), pos, bytes, static_cast<std::size_t>(read),
                                      static_cast<std::size_t>(before), static_cast<std::size_t>(got));
    piece.Length = static_cast<std::size_t>(end - piece.Text.get());
}

// What a worker keeps between its pieces: the bytes of one read.
struct Worker {
    bool Tried = false;
    std::unique_ptr<std::uint8_t[]> Bytes;
};

// False when no thread could be started.
bool ManyThreads(const ReadOnlyFile& file, Long from, Long end, Long chunk, Long lineBytes,
                 const Utf8DumpFormatter& formatter, int threads, const DumpWriter& write, DumpEnd& how,
                 int& error) {
    const int slots = threads * PiecesPerThread;
    std::vector<Piece> ring(static_cast<std::size_t>(slots));
    std::vector<Worker> workers(static_cast<std::size_t>(threads));
    how = DumpEnd::Whole;
    return RunOrderedPieces(
        DivUp(end - from, chunk), threads, slots,
        [&](int w, int slot, Long index) {
            Worker& worker = workers[static_cast<std::size_t>(w)];
            Piece& piece = ring[static_cast<std::size_t>(slot)];
            const Long pos = from + index * chunk;
            try {
                if (!worker.Tried) {
                    worker.Tried = true;
                    const auto size = static_cast<std::size_t>(chunk + 2 * formatter.Margin());
                    worker.Bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size);
                    PrefaultPages(worker.Bytes.get(), size);
                }
                if (!worker.Bytes)
                    throw std::bad_alloc();
                Format(file, pos, std::min(chunk, end - pos), formatter, lineBytes, worker.Bytes.get(), piece);
            } catch (const std::bad_alloc&) {
                piece.How = DumpEnd::ReadFailed;
                piece.Error = ENOMEM;
            }
        },
        [&](int slot, Long) {
            const Piece& piece = ring[static_cast<std::size_t>(slot)];
            if (piece.How == DumpEnd::ReadFailed) {
                error = piece.Error;
                how = DumpEnd::ReadFailed;
                return false;
            }
            if (piece.Length > 0 && !write({piece.Text.get(), piece.Length})) {
                how = DumpEnd::WriteFailed;
                return false;
            }
            if (piece.How == DumpEnd::Shrunk) {
                how = DumpEnd::Shrunk;
                return false;
            }
            return true;
        });
}

} // namespace

int DumpThreadsFor(Long bytes, bool decoding) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return bytes < ParallelFrom || cores < 2
               ? 1
               : std::min(decoding ? MostDecodingThreads : MostThreads, cores);
}

DumpEnd DumpLines(const ReadOnlyFile& file, Long from, Long end, Long chunk, Long lineBytes,
                  const Utf8DumpFormatter& formatter, int threads, const DumpWriter& write,
                  int& error) {
    if (threads > 1 && end - from > chunk) {
        DumpEnd how = DumpEnd::Whole;
        if (ManyThreads(file, from, end, chunk, lineBytes, formatter, threads, write, how, error))
            return how;
    }
    // One thread: read, format and write each piece in turn.
    Piece piece;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(
        std::min(chunk, std::max<Long>(0, end - from)) + 2 * formatter.Margin()));
    for (Long pos = from, want = 0; pos < end; pos += want) { // never past end: no overflow
        want = std::min(chunk, end - pos);
        Format(file, pos, want, formatter, lineBytes, bytes.data(), piece);
        if (piece.How == DumpEnd::ReadFailed) {
            error = piece.Error;
            return DumpEnd::ReadFailed;
        }
        if (piece.Length > 0 && !write({piece.Text.get(), piece.Length}))
            return DumpEnd::WriteFailed;
        if (piece.How == DumpEnd::Shrunk)
            return DumpEnd::Shrunk;
    }
    return DumpEnd::Whole;
}
