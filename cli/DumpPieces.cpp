#include "cli/DumpPieces.h"

#include "core/OffsetMath.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Below this, the threads' start is a good part of the dump.
constexpr Long ParallelFrom = Long{8} << 20;
// The output is written while the next pieces are formatted; more threads than this only
// wait for it.
constexpr int MostThreads = 3;
// Pieces that may be formatted ahead of the output, for each thread.
constexpr int PiecesPerThread = 2;

struct Piece {
    Long Index = -1; // the piece whose text this is, once Done
    bool Done = false;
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
        piece.Room = room;
    }
    char* end = formatter.FormatLines(piece.Text.get(), pos, bytes, static_cast<std::size_t>(read),
                                      static_cast<std::size_t>(before), static_cast<std::size_t>(got));
    piece.Length = static_cast<std::size_t>(end - piece.Text.get());
}

class Dump {
public:
    Dump(const ReadOnlyFile& file, Long from, Long end, Long chunk, Long lineBytes,
         const Utf8DumpFormatter& formatter, int threads)
        : File(file), From(from), End(end), Chunk(chunk), Formatter(formatter), LineBytes(lineBytes),
          Pieces(DivUp(end - from, chunk)),
          Ring(static_cast<std::size_t>(threads * PiecesPerThread)), Threads(threads) {}

    // False when no thread could be started.
    bool Run(const DumpWriter& write, DumpEnd& how, int& error) {
        std::vector<std::thread> workers;
        try {
            for (int t = 0; t < Threads; ++t)
                workers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            if (workers.empty())
                return false;
        }
        how = Deliver(write, error);
        {
            std::lock_guard<std::mutex> guard(Lock);
            Stopping = true;
        }
        Room.notify_all();
        for (std::thread& worker : workers)
            worker.join();
        return true;
    }

private:
    Piece& SlotOf(Long index) { return Ring[static_cast<std::size_t>(index % static_cast<Long>(Ring.size()))]; }

    DumpEnd Deliver(const DumpWriter& write, int& error) {
        for (Long i = 0; i < Pieces; ++i) {
            Piece& piece = SlotOf(i);
            {
                std::unique_lock<std::mutex> guard(Lock);
                Ready.wait(guard, [&] { return piece.Index == i && piece.Done; });
            }
            if (piece.How == DumpEnd::ReadFailed) {
                error = piece.Error;
                return DumpEnd::ReadFailed;
            }
            if (piece.Length > 0 && !write({piece.Text.get(), piece.Length}))
                return DumpEnd::WriteFailed;
            if (piece.How == DumpEnd::Shrunk)
                return DumpEnd::Shrunk;
            {
                std::lock_guard<std::mutex> guard(Lock);
                Given = i + 1;
            }
            Room.notify_all();
        }
        return DumpEnd::Whole;
    }

    bool Claim(Long& index) {
        std::unique_lock<std::mutex> guard(Lock);
        Room.wait(guard, [&] {
            return Stopping || Next >= Pieces || Next < Given + static_cast<Long>(Ring.size());
        });
        if (Stopping || Next >= Pieces)
            return false;
        index = Next++;
        SlotOf(index).Index = index;
        SlotOf(index).Done = false;
        return true;
    }

    void Work() {
        std::unique_ptr<std::uint8_t[]> bytes;
        try {
            bytes = std::make_unique_for_overwrite<std::uint8_t[]>(
                static_cast<std::size_t>(Chunk + 2 * Formatter.Margin()));
        } catch (const std::bad_alloc&) {
        }
        Long index = 0;
        while (Claim(index)) {
            Piece& piece = SlotOf(index);
            const Long pos = From + index * Chunk;
            try {
                if (!bytes)
                    throw std::bad_alloc();
                Format(File, pos, std::min(Chunk, End - pos), Formatter, LineBytes, bytes.get(), piece);
            } catch (const std::bad_alloc&) {
                piece.How = DumpEnd::ReadFailed;
                piece.Error = ENOMEM;
            }
            {
                std::lock_guard<std::mutex> guard(Lock);
                piece.Done = true;
            }
            Ready.notify_one();
        }
    }

    const ReadOnlyFile& File;
    const Long From;
    const Long End;
    const Long Chunk;
    const Utf8DumpFormatter& Formatter;
    const Long LineBytes;
    const Long Pieces;
    std::vector<Piece> Ring;
    const int Threads;

    std::mutex Lock;
    std::condition_variable Ready; // a piece is formatted
    std::condition_variable Room;  // the output has taken a piece, or the dump stops
    Long Next = 0;
    Long Given = 0;
    bool Stopping = false;
};

} // namespace

int DumpThreadsFor(Long bytes) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return bytes < ParallelFrom || cores < 2 ? 1 : std::min(MostThreads, cores);
}

DumpEnd DumpLines(const ReadOnlyFile& file, Long from, Long end, Long chunk, Long lineBytes,
                  const Utf8DumpFormatter& formatter, int threads, const DumpWriter& write,
                  int& error) {
    if (threads > 1 && end - from > chunk) {
        Dump dump(file, from, end, chunk, lineBytes, formatter, threads);
        DumpEnd how = DumpEnd::Whole;
        if (dump.Run(write, how, error))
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
