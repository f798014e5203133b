// The help file reader on any bytes: every page of every key it names can be built.
#include "platform/HelpFile.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const HelpFile file =
        HelpFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const HelpTopic& topic : file.Topics()) {
        file.Page(topic.Key);
        file.Title(topic.Key);
    }
    for (const std::string_view key : {HelpFile::IndexKey, HelpFile::UsingKey,
                                       std::string_view("10"), std::string_view("no such topic")})
        file.Page(key);
    return 0;
}
