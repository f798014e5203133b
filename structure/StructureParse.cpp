/*
 * Turns a request for a file into a parsed tree. The file is stamped and opened, its format is
 * loaded from a given path or chosen from the formats with the help of the file's first bytes, and
 * the interpreter runs over it. The source made for the parse outlives it in the result, closed,
 * and opens its file again by name when bytes are next wanted.
 */
#include "structure/StructureParse.h"

#include "structure/FormatChoice.h"
#include "structure/FormatFolders.h"

namespace kaitai {

bool PathSource::Open(const std::string& path) {
    Path = path;
    if (!OpenAndSize(path, File, FileSize))
        return false;
    // Reopen holds a file found later under the name against this identity, since FileSize belongs
    // to this one.
    Id = File.Identity();
    Inner = std::make_unique<FileSource>(File, FileSize);
    return true;
}

void PathSource::Reopen() {
    if (File.IsOpen())
        return;
    // Inner stays null until Open has got through, so there is nothing to go back to before that.
    if (!Inner || !File.Open(Path))
        throw Error("the file cannot be opened any more");
    if (!(File.Identity() == Id)) {
        // Left open, the wrong file would pass the IsOpen test on the next call and be read
        // unchecked.
        File.Close();
        throw Error("another file has come under the name");
    }
}

std::shared_ptr<const Bytes> PathSource::BlockAt(Long at, Long& first) {
    Reopen();
    return Inner->BlockAt(at, first);
}

void PathSource::Copy(Long at, std::uint8_t* out, std::size_t n) {
    Reopen();
    Inner->Copy(at, out, n);
}

FormatList LoadFormats(const std::vector<std::string>& folders) {
    FormatList formats;
    LoadError error;
    for (const std::string& path : FormatFilesIn(folders))
        if (auto f = LoadFormat(path, folders, error))
            formats.push_back(std::move(f));
    return formats;
}

std::string FormatName(const FormatFile& format) {
    return format.Title.empty() ? format.Id : format.Title;
}

StructureResult RunStructure(const StructureRequest& request) {
    StructureResult result;
    result.Formats = request.Formats ? request.Formats
                                     : std::make_shared<const FormatList>(LoadFormats(request.Folders));
    // Taken before the file is read: a change during the parse is then seen afterwards.
    result.Stamp = StampOf(request.File);
    auto source = std::make_shared<PathSource>();
    if (!source->Open(request.File)) {
        result.Failure = "The file cannot be opened.";
        return result;
    }
    if (!request.FormatPath.empty()) {
        // On failure Failure stays empty and the reason is in FormatError, which sets this case
        // apart from no format fitting.
        result.Format = LoadFormat(request.FormatPath, request.Folders, result.FormatError);
        if (!result.Format)
            return result;
    } else {
        // A file shorter than FormatHeadBytes gives a shorter head, so the copy asks for nothing
        // past its end.
        Bytes head(static_cast<std::size_t>(std::min<Long>(source->Size(), FormatHeadBytes)));
        try {
            if (!head.empty())
                source->Copy(0, head.data(), head.size());
        } catch (const Error&) {
            // A failed read may leave zeros or half the bytes; the choice is made with no contents
            // rather than with those.
            head.clear();
        }
        const FormatChoice choice = ChooseFormat(*result.Formats, request.File, head);
        result.Format = choice.Format;
        result.ByContents = choice.ByContents;
        if (!result.Format) {
            source->Release();
            result.Failure = "No format in the format folders fits this file.";
            return result;
        }
    }
    result.Parse = std::make_shared<Interpreter>(result.Format, source, request.Limits);
    result.Parse->Run();
    source->Release();
    result.Source = std::move(source);
    return result;
}

} // namespace kaitai
