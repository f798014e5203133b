/*
 * Reads a file by a format description and prints the resulting tree, or the values of given
 * expressions, as JSON. RunStruct opens the input, parses the expressions, obtains a format from
 * PickFormat and runs the interpreter, whose results go to standard output while notes go to the
 * error descriptor. Problems in the data or in an expression become part of the output and change
 * the exit status, whereas an input that does not open or a missing format ends the command early.
 */
#include "cli/StructCommand.h"

#include "cli/CliCommands.h"
#include "cli/CliIo.h"
#include "cli/Quoted.h"
#include "structure/FormatChoice.h"
#include "structure/FormatFolders.h"
#include "structure/FormatLoad.h"
#include "structure/Interpreter.h"
#include "structure/TreeJson.h"

#include <cerrno>

namespace {

// The format the user named, or the one the format folders give for the file; null,
// after saying why, when there is none.
std::shared_ptr<const kaitai::FormatFile> PickFormat(const StructArgs& a, const std::vector<std::string>& folders,
                                                     const ReadOnlyFile& file, Long size, int errFd) {
    kaitai::LoadError error;
    if (!a.Format.empty()) {
        auto format = kaitai::LoadFormat(a.Format, folders, error);
        if (!format)
            Fail(errFd, error.Message());
        return format;
    }
    std::vector<std::shared_ptr<const kaitai::FormatFile>> formats;
    for (const std::string& path : kaitai::FormatFilesIn(folders))
        if (auto f = kaitai::LoadFormat(path, folders, error))
            formats.push_back(std::move(f));
    kaitai::Bytes head(static_cast<std::size_t>(std::min<Long>(size, kaitai::FormatHeadBytes)));
    const Long got = head.empty() ? 0 : file.ReadAt(0, head.data(), head.size());
    // A failed read gives a negative count, which becomes an empty head. A short read drops the
    // unfilled rest, so no format is matched against bytes that are not in the file.
    head.resize(static_cast<std::size_t>(std::max<Long>(got, 0)));
    const kaitai::FormatChoice choice = kaitai::ChooseFormat(formats, a.File, head);
    if (!choice.Format) {
        Fail(errFd, "no format in the format folders fits " + Quoted(a.File) +
                        "; name one with --format (" + std::to_string(formats.size()) + " formats found)");
        return nullptr;
    }
    const std::string name = choice.Format->Title.empty() ? choice.Format->Id : choice.Format->Title;
    Tell(errFd, "reading " + Quoted(a.File) + " as " + name + " (" + choice.Format->Path + "), chosen by its " +
                    (choice.ByContents ? "contents" : "extension"));
    return choice.Format;
}

} // namespace

int RunStruct(const StructArgs& a, int outFd, int errFd) {
    ReadOnlyFile file;
    Long size = 0;
    if (!OpenInput(a.File, file, size, errFd))
        return CLI_ERROR;
    const std::vector<std::string> folders = kaitai::FormatFolders(a.FormatPaths);
    // Every expression is checked before the file is read.
    std::vector<std::pair<kaitai::Expression, std::string>> evals;
    for (const std::string& text : a.Evals) {
        try {
            evals.emplace_back(kaitai::Parse(text), "");
        } catch (const kaitai::SyntaxError& e) {
            // The message is kept beside an empty expression, so that errors and values are
            // printed in the order the expressions were given.
            evals.emplace_back(kaitai::Expression(), e.what());
        }
    }
    const auto format = PickFormat(a, folders, file, size, errFd);
    if (!format)
        return CLI_ERROR;
    auto source = std::make_shared<kaitai::FileSource>(file, size);
    kaitai::Interpreter parse(format, source);
    parse.Run();
    OutputBuffer out(outFd);
    bool failed = false;
    if (a.Evals.empty()) {
        kaitai::WriteTreeJson(parse, a.Positions, [&](std::string& text) {
            // Writes each piece as it comes and then empties the string for the next one, so the
            // whole tree is never held in it.
            out.WriteThrough(text);
            text.clear();
        });
    } else {
        for (const auto& [expression, syntax] : evals) {
            std::string line;
            if (!syntax.empty()) {
                line = "{\"error\":" + kaitai::JsonString(syntax) + "}";
                failed = true;
            } else {
                try {
                    // An evaluation error ends only this expression; the loop goes on with the
                    // next.
                    line = kaitai::ValueJson(parse, parse.EvalInRoot(expression));
                } catch (const kaitai::Error& e) {
                    line = "{\"error\":" + kaitai::JsonString(e.what()) + "}";
                    failed = true;
                }
            }
            out.Append(line + "\n");
        }
    }
    if (!parse.Stopped().empty())
        Tell(errFd, parse.Stopped());
    // Errors in the tree count even when only expressions were asked for and all of them
    // succeeded.
    return Finish(out, parse.Errors() > 0 || failed ? CLI_NOTFOUND : CLI_OK, errFd);
}
