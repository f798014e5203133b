#pragma once
// One parse of a file for the Structure window: the formats of the format folders loaded,
// the format chosen (the one named, or as hexlark-cli chooses), the file read by it into a
// tree. It runs on a worker thread; the result is then the GUI thread's alone, which asks
// the instances as their rows are made. The file is open only during an operation: the
// parse, or one instance.

#include "core/File.h"
#include "structure/FormatLoad.h"
#include "structure/Interpreter.h"
#include "structure/Stream.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace kaitai {

using FormatList = std::vector<std::shared_ptr<const FormatFile>>;

// A file read through its name: opened when bytes are wanted and closed by Release, and
// refused when another file has come under the name meanwhile.
class PathSource : public Source {
public:
    // False when the file cannot be opened; the source is then empty.
    bool Open(const std::string& path);
    Long Size() const override { return FileSize; }
    std::shared_ptr<const Bytes> BlockAt(Long at, Long& first) override;
    void Copy(Long at, std::uint8_t* out, std::size_t n) override;
    Long Absolute(Long at) const override { return at; }
    // Closes the file until bytes are wanted again.
    void Release() { File.Close(); }

private:
    void Reopen();

    std::string Path;
    ReadOnlyFile File;
    FileIdentity Id;
    Long FileSize = 0;
    std::unique_ptr<FileSource> Inner;
};

struct StructureRequest {
    std::string File;
    std::string FormatPath; // empty: chosen from the formats
    std::vector<std::string> Folders; // the format folders, the user's first
    std::shared_ptr<const FormatList> Formats; // loaded before; null to load them
    ParseLimits Limits;
};

struct StructureResult {
    std::shared_ptr<const FormatList> Formats;
    std::shared_ptr<const FormatFile> Format; // null: none fits, or the named one did not load
    bool ByContents = false;
    LoadError FormatError; // the named format's, when it did not load
    std::string Failure;   // why nothing was parsed, when nothing was
    std::shared_ptr<PathSource> Source;
    std::shared_ptr<Interpreter> Parse; // null when nothing was parsed
    FileStamp Stamp;                    // the file as the parse found it
};

// Loads every format of the folders that loads; those that do not are left out.
FormatList LoadFormats(const std::vector<std::string>& folders);

// The whole job; request.Limits.Cancel stops it between formats and within the parse.
StructureResult RunStructure(const StructureRequest& request);

// The name a format goes by in a list: its meta/title, else its id.
std::string FormatName(const FormatFile& format);

} // namespace kaitai
