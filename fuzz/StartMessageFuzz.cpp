// What a running frame reads from its socket, from anyone who can reach it: any bytes give
// a request or a refusal, and a request taken is one a start could have sent, whole.
#include "app/StartMessage.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view message(reinterpret_cast<const char*>(data), size);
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
