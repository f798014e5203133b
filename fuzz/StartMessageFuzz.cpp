// What a running frame reads from its socket, from anyone who can reach it: any bytes give
// a request or a refusal, and a request taken is one a start could have sent, whole, in
// whatever pieces the bytes arrive.
#include "app/StartMessage.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The frame reads a message as its pieces arrive: in any pieces it takes the request that
// the whole message gives, and only when nothing follows the message.
void ReadInPieces(std::string_view message) {
    std::optional<StartRequest> whole;
    if (message.size() >= StartHeaderSize)
        if (const auto length = StartBodyLength(message.substr(0, StartHeaderSize)))
            if (message.size() == StartHeaderSize + *length)
                whole = DecodeStart(message.substr(StartHeaderSize));
    for (std::size_t step : {std::size_t{1}, std::size_t{7}, message.size()}) {
        StartReader reader;
        for (std::size_t at = 0; at < message.size(); at += step)
            reader.Add(message.substr(at, step));
        const bool taken = reader.Now() == StartReader::State::Taken;
        if (taken != whole.has_value() || (taken && reader.Request() != *whole))
            std::abort();
        if (message.size() < StartHeaderSize && reader.Now() != StartReader::State::Reading)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    ReadInPieces(message);
    if (message.size() < StartHeaderSize)
        return 0;
    const std::optional<std::size_t> length = StartBodyLength(message.substr(0, StartHeaderSize));
    if (!length)
        return 0;
    if (*length > MaxStartMessage)
        std::abort();
    const std::optional<StartRequest> request =
        DecodeStart(message.substr(StartHeaderSize, *length));
    if (!request)
        return 0;
    for (const std::string& file : request->Files)
        if (file.empty() || file[0] != '/')
            std::abort();
    if (!RequestMistake(*request).empty())
        std::abort();
    const std::string again = EncodeStart(*request);
    if (again.empty() || DecodeStart(std::string_view(again).substr(StartHeaderSize)) != request)
        std::abort();
    return 0;
}
