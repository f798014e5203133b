/*
 * Reads bytes, integers and bit fields from a window of a source. A Stream keeps its position in
 * the source's own numbering, checks a read against its end with Need, then takes small values
 * from the block it holds and longer runs through Copy. Substreams share the source but have their
 * own position and bits. Byte reads first drop pending bits, so bit and byte reads may be mixed
 * freely. FileSource keeps recent blocks in a small cache shared by its streams.
 */
#include "structure/Stream.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

namespace kaitai {

namespace {

// Mask(3) is 7. A shift by 64 is undefined in C++, so the full width is a case of its own.
std::uint64_t Mask(int bits) {
    return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

} // namespace

void ThrowEndOfStream(Long wanted, Long pos, Long left) {
    throw Error("end of stream: " + std::to_string(wanted) + " bytes wanted at " + std::to_string(pos) +
                    ", " + std::to_string(left) + " left",
                "EndOfStreamError");
}

// Blocks start at multiples of 65536, so position 70000 lies in the block at 65536. Slots are
// replaced in turn, and a hit does not change that turn.
std::shared_ptr<const Bytes> FileSource::BlockAt(Long at, Long& first) {
    const Long start = at / BlockSize * BlockSize;
    // The null test matters: unused slots carry offset 0 and would otherwise match the first
    // block, and a slot whose refill threw is left empty with its old offset.
    for (const auto& [offset, block] : Cache)
        if (block && offset == start) {
            first = start;
            return block;
        }
    // The last block of the file may be shorter.
    const Long n = std::min(BlockSize, FileSize - start);
    // The block that leaves the cache is read into again when no stream holds it: fresh
    // memory for every block would cost more than the reading.
    std::shared_ptr<Bytes> block = std::move(Cache[Next].second);
    // The slot's pointer was moved out above, so a count of 1 means that no stream holds these
    // bytes. Resizing a block still held would change data under its reader.
    if (!block || block.use_count() > 1)
        block = std::make_shared<Bytes>();
    block->resize(static_cast<std::size_t>(n));
    ReadDirect(start, block->data(), block->size());
    Cache[Next] = {start, block};
    Next = (Next + 1) % Cache.size();
    first = start;
    return block;
}

void FileSource::Copy(Long at, std::uint8_t* out, std::size_t n) {
    // Small reads, as of the byte fields of a long array, come from the blocks: one
    // system call for each field would cost more than the parse.
    if (n <= SmallRead) {
        while (n > 0) {
            Long first = 0;
            const auto block = BlockAt(at, first);
            // A read may cross blocks: 10 bytes at 65530 take 6 from the first block and 4 from
            // the next.
            const std::size_t take = std::min<std::size_t>(n, static_cast<std::size_t>(first + static_cast<Long>(block->size()) - at));
            std::memcpy(out, block->data() + (at - first), take);
            out += take;
            at += static_cast<Long>(take);
            n -= take;
        }
        return;
    }
    ReadDirect(at, out, n);
}

void FileSource::ReadDirect(Long at, std::uint8_t* out, std::size_t n) {
    // Cleared so that a failure does not report an error left by an earlier call.
    errno = 0;
    const Long got = File.ReadAt(at, out, n);
    if (got != static_cast<Long>(n))
        throw Error(got < 0 ? std::string("cannot read the file at ") + std::to_string(at) + ": " + std::strerror(errno)
                            : "the file has shrunk: it ends before " + std::to_string(at + static_cast<Long>(n)));
    Read += got;
}

// Does no check of its own; the caller keeps the range within Size().
void MemorySource::Copy(Long at, std::uint8_t* out, std::size_t n) {
    std::memcpy(out, Data->data() + at, n);
}

void Stream::Need(Long n) const {
    // Compares with what is left instead of adding n to At, which could overflow for a huge n. The
    // reported position counts from the window's start.
    if (n < 0 || n > End - At)
        ThrowEndOfStream(n, At - Begin, End - At);
}

void Stream::Seek(Long pos) {
    // The end itself is a valid target; a read of one byte or more from there then fails in Need.
    if (pos < 0 || pos > Size())
        throw Error("seek to " + std::to_string(pos) + " outside a stream of " + std::to_string(Size()) + " bytes",
                    "EndOfStreamError");
    At = Begin + pos;
    AlignToByte();
}

// Requires At to lie before End. The block may reach past the window, so it is Need, not the
// block's size, that keeps reads inside.
void Stream::Load() {
    if (!Block || At < BlockFirst || At >= BlockFirst + static_cast<Long>(Block->size()))
        Block = Src->BlockAt(At, BlockFirst);
}

std::uint8_t Stream::NextByte() {
    Load();
    return (*Block)[static_cast<std::size_t>(At++ - BlockFirst)];
}

std::uint64_t Stream::ReadUnsigned(int width, bool le) {
    AlignToByte();
    Need(width);
    std::uint8_t b[8];
    Load();
    const Long inBlock = BlockFirst + static_cast<Long>(Block->size()) - At;
    // A value lying across two blocks is put together byte by byte, with NextByte loading the
    // second block.
    if (inBlock >= width) {
        std::memcpy(b, Block->data() + (At - BlockFirst), static_cast<std::size_t>(width));
        At += width;
    } else {
        for (int i = 0; i < width; ++i)
            b[i] = NextByte();
    }
    std::uint64_t v = 0;
    // The bytes 01 02 give 0x0201 in little-endian order and 0x0102 in big-endian, whatever the
    // order of the host.
    for (int i = 0; i < width; ++i)
        v |= std::uint64_t{b[le ? i : width - 1 - i]} << (8 * i);
    return v;
}

double Stream::ReadFloat(int width, bool le) {
    const std::uint64_t bits = ReadUnsigned(width, le);
    if (width == 4)
        return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    return std::bit_cast<double>(bits);
}

std::uint64_t Stream::ReadBits(int n, bool le) {
    // Bits left over from the other bit order are dropped, and the read starts at the next byte.
    if (BitsLeft > 0 && le != BitsLe)
        AlignToByte();
    BitsLe = le;
    // Check first, so a short stream leaves the position where it was.
    const Long bytes = (n - BitsLeft + 7) / 8;
    if (bytes > 0)
        Need(bytes);
    std::uint64_t result = 0;
    int got = 0;
    while (got < n) {
        if (BitsLeft == 0) {
            BitsValue = NextByte();
            BitsLeft = 8;
        }
        const int take = std::min(n - got, BitsLeft);
        // From the byte 0xB4 (10110100), 3 bits read le give 100, or 4, and leave 10110; read be
        // they give 101, or 5, and leave 10100. Later le bits go above those already got, while
        // later be bits push them up.
        if (le) {
            result |= (BitsValue & Mask(take)) << got;
            BitsValue >>= take;
        } else {
            result = (take == 64 ? 0 : result << take) | ((BitsValue >> (BitsLeft - take)) & Mask(take));
            BitsValue &= Mask(BitsLeft - take);
        }
        BitsLeft -= take;
        got += take;
    }
    return result;
}

Bytes Stream::ReadBytes(Long n) {
    AlignToByte();
    // Checked before the buffer is made, so an absurd length read from a file throws instead of
    // allocating.
    Need(n);
    Bytes out(static_cast<std::size_t>(n));
    if (n > 0)
        Src->Copy(At, out.data(), out.size());
    At += n;
    return out;
}

void Stream::Skip(Long n) {
    AlignToByte();
    Need(n);
    At += n;
}

// Leaves the position in place but drops pending bits. The result counts from the window's start,
// as Seek expects it.
Long Stream::Find(std::uint8_t b) {
    AlignToByte();
    for (Long at = At; at < End;) {
        const Long save = At;
        // Load works on At, so the search position stands in for it during the call.
        At = at;
        Load();
        At = save;
        // The block can go on past the window, and a match out there must not count.
        const Long stop = std::min(End, BlockFirst + static_cast<Long>(Block->size()));
        const std::uint8_t* first = Block->data() + (at - BlockFirst);
        const void* hit = std::memchr(first, b, static_cast<std::size_t>(stop - at));
        if (hit)
            return at + (static_cast<const std::uint8_t*>(hit) - first) - Begin;
        at = stop;
    }
    return -1;
}

// The parent moves past the whole window at once, so how much of the substream is read does not
// affect it.
Stream Stream::Sub(Long n) {
    AlignToByte();
    Need(n);
    Stream sub(Src, At, At + n);
    At += n;
    return sub;
}

} // namespace kaitai
