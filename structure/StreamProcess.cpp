/*
 * Transforms a field's bytes into a new buffer and leaves the input alone. The xor and the
 * rotation keep the length, while inflating grows its output in steps up to a limit.
 */
#include "structure/StreamProcess.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace kaitai {

Bytes ProcessXor(const Bytes& data, const Bytes& key) {
    // The loop reads key[0] before it compares k with the key's length, so an empty key has to
    // stop here.
    if (key.empty())
        throw Error("xor with an empty key");
    Bytes out(data.size());
    for (std::size_t i = 0, k = 0; i < data.size(); ++i) {
        out[i] = data[i] ^ key[k];
        if (++k == key.size())
            k = 0;
    }
    return out;
}

Bytes ProcessRol(const Bytes& data, int n) {
    // % keeps the sign of a negative n, so 8 is added: -3 becomes (-3 + 8) % 8 = 5, a left turn by
    // 5.
    const int s = ((n % 8) + 8) % 8;
    Bytes out(data.size());
    for (std::size_t i = 0; i < data.size(); ++i)
        out[i] = static_cast<std::uint8_t>(s == 0 ? data[i] : (data[i] << s) | (data[i] >> (8 - s)));
    return out;
}

Bytes ProcessZlib(const Bytes& data, std::size_t limit) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw Error("zlib cannot start");
    Bytes out;
    std::size_t inAt = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (out.size() >= limit) {
            inflateEnd(&z);
            throw Error("the zlib data inflate to more than " + std::to_string(limit >> 20) + " MiB");
        }
        // Doubles the buffer from 64 KiB, never past limit: 64, 128, 256 KiB while each round
        // fills its space.
        const std::size_t grow = std::min<std::size_t>(std::max<std::size_t>(out.size(), 1 << 16), limit - out.size());
        const std::size_t had = out.size();
        out.resize(had + grow);
        const std::size_t inChunk = std::min<std::size_t>(data.size() - inAt, UINT_MAX);
        z.next_in = const_cast<Bytef*>(data.data() + inAt);
        z.avail_in = static_cast<uInt>(inChunk);
        z.next_out = out.data() + had;
        z.avail_out = static_cast<uInt>(std::min<std::size_t>(grow, UINT_MAX));
        status = inflate(&z, Z_NO_FLUSH);
        inAt += inChunk - z.avail_in;
        // Cuts off the unfilled tail, so that out.size() counts only inflated bytes for the limit
        // check and the next growth.
        out.resize(out.size() - z.avail_out);
        // With input remaining, Z_BUF_ERROR just leads to another round; with none, the stream was
        // cut short.
        if (status == Z_BUF_ERROR && z.avail_in == 0 && inAt >= data.size()) {
            inflateEnd(&z);
            throw Error("the zlib data end before their stream does");
        }
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            const std::string why = z.msg ? z.msg : "not zlib data";
            inflateEnd(&z);
            throw Error("zlib: " + why);
        }
    }
    inflateEnd(&z);
    return out;
}

} // namespace kaitai
