#pragma once
// Reads .ksy files into formats. A format that does not load says where and why: the
// file, the line and column of the YAML node at fault, its key and what was expected.

#include "structure/Format.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kaitai {

struct LoadError {
    std::string File;
    int Line = 0;   // 1-based; 0 when the fault is the file as a whole
    int Column = 0;
    std::string Key; // the path of the key in the file, e.g. "types/header/seq/2/type"
    std::string Reason;

    // "FILE:LINE:COLUMN: KEY: REASON", the parts that are known.
    std::string Message() const;
};

// A .ksy larger than this is not a format.
inline constexpr std::size_t MaxFormatBytes = std::size_t{16} << 20;

// Loads the .ksy at path. Relative imports are found beside the importing file, absolute
// ones ("/common/x") in importFolders and their subfolders ("common/x.ksy" under one).
// Null, with error set, when the file or one it imports does not load.
std::shared_ptr<const FormatFile> LoadFormat(const std::string& path,
                                             const std::vector<std::string>& importFolders,
                                             LoadError& error);

// The same for a text already read; path names it in messages and anchors its relative
// imports.
std::shared_ptr<const FormatFile> LoadFormatText(std::string_view text, const std::string& path,
                                                 const std::vector<std::string>& importFolders,
                                                 LoadError& error);

} // namespace kaitai
