#pragma once
// Where formats are found: the format folders and their subfolders, and the reading of
// one .ksy file.

#include <string>
#include <vector>

namespace kaitai {

struct LoadError;

// The folders formats are looked for in, in order: those given (as --format-path gives
// them), $XDG_DATA_HOME/hexlark/formats (by default ~/.local/share/hexlark/formats), and
// hexlark/formats under each folder of $XDG_DATA_DIRS (by default /usr/local/share and
// /usr/share). Folders that do not exist are left in: a look in them finds nothing.
std::vector<std::string> FormatFolders(const std::vector<std::string>& given);

// Every .ksy file in the folders and their subfolders, each folder's in name order.
std::vector<std::string> FormatFilesIn(const std::vector<std::string>& folders);

// The first "folder/name", or one in a subfolder of a folder, that is a file: where an
// absolute import ("/common/x" gives "common/x.ksy") is. Empty when none is.
std::string FindImport(const std::string& name, const std::vector<std::string>& folders);

// The text of a .ksy file, read through the program's file layer. False, with
// error.Reason set, when it cannot be read or is larger than a format can be.
bool ReadFormatFile(const std::string& path, std::string& text, LoadError& error);

} // namespace kaitai
