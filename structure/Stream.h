#pragma once
// The streams a format reads: a file, read in blocks through the program's file layer,
// or bytes in memory that a process gave; a substream is a window of its parent's bytes.
// Every read is checked against the stream's end, so no format reads outside its file.

#include "core/File.h"
#include "structure/Value.h"

#include <array>
#include <cstdint>
#include <memory>

namespace kaitai {

// Bytes a stream reads from. Positions are the source's own, from 0.
class Source {
public:
    virtual ~Source() = default;
    virtual Long Size() const = 0;
    // The block of bytes holding at (at < Size()): its first position and its bytes,
    // kept alive by the pointer.
    virtual std::shared_ptr<const Bytes> BlockAt(Long at, Long& first) = 0;
    // Copies n bytes from at; the range lies within Size(). Throws Error when the file
    // cannot be read.
    virtual void Copy(Long at, std::uint8_t* out, std::size_t n) = 0;
    // The offset in the file where the bytes at a position came from.
    virtual Long Absolute(Long at) const = 0;
};

// A file, opened by the caller for the whole parse.
class FileSource : public Source {
public:
    // size: the file's size when it was opened; the parse reads no further.
    FileSource(const ReadOnlyFile& file, Long size) : File(file), FileSize(size) {}
    Long Size() const override { return FileSize; }
    std::shared_ptr<const Bytes> BlockAt(Long at, Long& first) override;
    void Copy(Long at, std::uint8_t* out, std::size_t n) override;
    Long Absolute(Long at) const override { return at; }
    // How many bytes were read from the file, for the tests that no read went astray.
    // Small reads are counted as the blocks they are taken from.
    Long BytesRead() const { return Read; }

private:
    void ReadDirect(Long at, std::uint8_t* out, std::size_t n);

    static constexpr Long BlockSize = Long{64} << 10;
    static constexpr std::size_t SmallRead = 4096;
    const ReadOnlyFile& File;
    Long FileSize;
    Long Read = 0;
    // The blocks read last; a parse that jumps between a table and its targets keeps both.
    std::array<std::pair<Long, std::shared_ptr<Bytes>>, 8> Cache{};
    std::size_t Next = 0;
};

// Bytes in memory: what a process gave. Origin is where in the file their source began;
// when mapped (xor, rol, ror keep each byte in its place) byte i came from Origin + i.
class MemorySource : public Source {
public:
    MemorySource(Bytes data, Long origin, bool mapped)
        : Data(std::make_shared<const Bytes>(std::move(data))), Origin(origin), Mapped(mapped) {}
    Long Size() const override { return static_cast<Long>(Data->size()); }
    std::shared_ptr<const Bytes> BlockAt(Long, Long& first) override {
        first = 0;
        return Data;
    }
    void Copy(Long at, std::uint8_t* out, std::size_t n) override;
    Long Absolute(Long at) const override { return Mapped ? Origin + at : Origin; }
    bool IsMapped() const { return Mapped; }

private:
    std::shared_ptr<const Bytes> Data;
    Long Origin;
    bool Mapped;
};

// A stream of the format language (`_io`): a window [Begin, End) of a source, read from
// its position on.
class Stream {
public:
    Stream(std::shared_ptr<Source> source, Long begin, Long end)
        : Src(std::move(source)), Begin(begin), End(end), At(begin) {}

    Long Size() const { return End - Begin; }
    Long Pos() const { return At - Begin; }
    Long Left() const { return End - At; }
    bool Eof() const { return At >= End && BitsLeft == 0; }
    // Moves to pos (0 to Size()); further throws Error. Drops the bits of a partly read byte.
    void Seek(Long pos);
    // The offset in the file of a position of this stream.
    Long Absolute(Long pos) const { return Src->Absolute(Begin + pos); }
    const std::shared_ptr<Source>& GetSource() const { return Src; }
    Long SourceBegin() const { return Begin; }

    // Integers of 1, 2, 4 or 8 bytes, as unsigned 64 bits; floats of 4 or 8 bytes.
    std::uint64_t ReadUnsigned(int width, bool le);
    double ReadFloat(int width, bool le);
    // n bits, 1 to 64, most significant first (be) or least significant first (le), as
    // the bit order of the type says. Byte reads drop what is left of a partly read byte.
    std::uint64_t ReadBits(int n, bool le);
    // The bits of a partly read byte still to be read.
    int PendingBits() const { return BitsLeft; }
    void AlignToByte() {
        BitsLeft = 0;
        BitsValue = 0;
    }
    // n bytes from the position, checked against the end first.
    Bytes ReadBytes(Long n);
    // Moves past n bytes, checked likewise.
    void Skip(Long n);
    // The position of the first byte equal to b at or after the position; -1 when the
    // stream ends first.
    Long Find(std::uint8_t b);
    // Copies n bytes at pos of this stream (within it) without moving.
    void CopyAt(Long pos, std::uint8_t* out, std::size_t n) const { Src->Copy(Begin + pos, out, n); }
    // A substream of the next n bytes, moving past them.
    Stream Sub(Long n);
    // Lets go of the block held, once the stream is read (a finished object keeps its
    // stream for its instances, not the stream's buffer).
    void Release() { Block.reset(); }

private:
    void Need(Long n) const;
    // Points Block at the block holding At, which lies before End.
    void Load();
    std::uint8_t NextByte();

    std::shared_ptr<Source> Src;
    Long Begin, End, At;
    std::shared_ptr<const Bytes> Block;
    Long BlockFirst = 0;
    std::uint64_t BitsValue = 0; // the unread bits of the last byte, at the bottom
    int BitsLeft = 0;
    bool BitsLe = false;
};

// End of stream as the messages say it: what was wanted, where, and what was left.
[[noreturn]] void ThrowEndOfStream(Long wanted, Long pos, Long left);

} // namespace kaitai
