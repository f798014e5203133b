/*
 * Picks a format for a file in two stages. The extension narrows the formats, and a single match
 * is taken at once without a look at the contents. Otherwise the head of the file is compared with
 * each candidate's first field, among the matches or, when there are none, among all the formats;
 * failing that, the first match is returned, or no format.
 */
#include "structure/FormatChoice.h"

#include <algorithm>
#include <cctype>

namespace kaitai {

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool HasExtension(const FormatFile& f, const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    const std::string base = Lower(fileName.substr(slash == std::string::npos ? 0 : slash + 1));
    for (const std::string& e : f.Extensions) {
        const std::string ext = Lower(e);
        // "a.png" fits "png": 5 > 4, and the character at 5 - 3 - 1 = 1 is the dot. A bare ".png"
        // does not, as something must stand before the dot.
        if (base.size() > ext.size() + 1 && base.ends_with(ext) && base[base.size() - ext.size() - 1] == '.')
            return true;
    }
    return false;
}

// The length of the first field's contents when the file begins with them; 0 otherwise.
std::size_t ContentsFit(const FormatFile& f, const Bytes& head) {
    if (f.Root.Seq.empty())
        return 0;
    const Attribute& first = f.Root.Seq[0];
    if (!first.Contents || first.If || first.Contents->empty() || first.Contents->size() > head.size())
        return 0;
    return std::equal(first.Contents->begin(), first.Contents->end(), head.begin()) ? first.Contents->size() : 0;
}

} // namespace

FormatChoice ChooseFormat(const std::vector<std::shared_ptr<const FormatFile>>& formats,
                          const std::string& fileName, const Bytes& head) {
    std::vector<std::shared_ptr<const FormatFile>> byName;
    for (const auto& f : formats)
        if (HasExtension(*f, fileName))
            byName.push_back(f);
    if (byName.size() == 1)
        return {byName[0], false};
    const auto& pool = byName.empty() ? formats : byName;
    std::shared_ptr<const FormatFile> best;
    std::size_t longest = 0;
    for (const auto& f : pool) {
        const std::size_t fit = ContentsFit(*f, head);
        // Strictly greater, so the earlier of equal fits stays and a fit of 0 is not taken.
        if (fit > longest) {
            longest = fit;
            best = f;
        }
    }
    if (best)
        return {best, true};
    if (!byName.empty())
        return {byName[0], false};
    return {};
}

} // namespace kaitai
