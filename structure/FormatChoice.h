#pragma once
// The format for a file, chosen as the program and hexlark-cli choose it when the user
// names none: by the file's extension (meta/file-extension), and where several formats
// or none claim it, by the contents of their first seq field.

#include "structure/Format.h"

#include <memory>
#include <string>
#include <vector>

namespace kaitai {

// The first bytes of a file that the choice looks at.
inline constexpr std::size_t FormatHeadBytes = 4096;

struct FormatChoice {
    std::shared_ptr<const FormatFile> Format; // null when none fits
    bool ByContents = false;                  // the contents decided, not the extension
};

// formats in the order of the format folders; the first of equals wins, and of formats
// whose contents fit, the one with the longest contents.
FormatChoice ChooseFormat(const std::vector<std::shared_ptr<const FormatFile>>& formats,
                          const std::string& fileName, const Bytes& head);

} // namespace kaitai
