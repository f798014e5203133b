/*
 * Holds the fixed list of encodings on offer and narrows it by a piece of text typed in any letter
 * case. Both functions read the same constant table, one giving a view of it and the other a new
 * list of the matching rows.
 */
#include "encoding/EncodingList.h"

#include <algorithm>
#include <cctype>

namespace {

const OfferedEncoding Table[] = {
    {"", "The font's own character set (ANSI or OEM)"},
    {"UTF-8", "Unicode, 1 to 4 bytes a character"},
    {"UTF-16LE", "Unicode, 2 or 4 bytes, little-endian (Windows, Java class files)"},
    {"UTF-16BE", "Unicode, 2 or 4 bytes, big-endian"},
    {"UTF-32LE", "Unicode, 4 bytes, little-endian"},
    {"UTF-32BE", "Unicode, 4 bytes, big-endian"},
    {"ISO-8859-1", "Latin-1, Western European"},
    {"ISO-8859-2", "Latin-2, Central European"},
    {"ISO-8859-3", "Latin-3, South European"},
    {"ISO-8859-4", "Latin-4, North European"},
    {"ISO-8859-5", "Cyrillic"},
    {"ISO-8859-6", "Arabic"},
    {"ISO-8859-7", "Greek"},
    {"ISO-8859-8", "Hebrew"},
    {"ISO-8859-9", "Latin-5, Turkish"},
    {"ISO-8859-10", "Latin-6, Nordic"},
    {"ISO-8859-11", "Thai"},
    {"ISO-8859-13", "Latin-7, Baltic"},
    {"ISO-8859-14", "Latin-8, Celtic"},
    {"ISO-8859-15", "Latin-9, Western European with the euro"},
    {"ISO-8859-16", "Latin-10, South-Eastern European"},
    {"WINDOWS-1250", "Windows Central European"},
    {"WINDOWS-1251", "Windows Cyrillic"},
    {"WINDOWS-1252", "Windows Western European"},
    {"WINDOWS-1253", "Windows Greek"},
    {"WINDOWS-1254", "Windows Turkish"},
    {"WINDOWS-1255", "Windows Hebrew"},
    {"WINDOWS-1256", "Windows Arabic"},
    {"WINDOWS-1257", "Windows Baltic"},
    {"WINDOWS-1258", "Windows Vietnamese"},
    {"CP437", "DOS United States"},
    {"CP850", "DOS Western European"},
    {"CP866", "DOS Cyrillic"},
    {"KOI8-R", "Russian"},
    {"KOI8-U", "Ukrainian"},
    {"IBM037", "EBCDIC United States and Canada"},
    {"IBM500", "EBCDIC International"},
    {"IBM1047", "EBCDIC Latin-1 (z/OS Unix)"},
    {"SHIFT_JIS", "Japanese (Windows, DOS)"},
    {"EUC-JP", "Japanese (Unix)"},
    {"ISO-2022-JP", "Japanese (mail)"},
    {"GB18030", "Chinese Simplified, all of Unicode"},
    {"GBK", "Chinese Simplified"},
    {"BIG5", "Chinese Traditional"},
    {"EUC-KR", "Korean"},
    {"MACINTOSH", "Mac OS Roman"},
};

// An empty part is found at the start of any text that is not empty. In an empty text the start is
// also the end, so nothing counts as held, not even an empty part.
bool Holds(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               // tolower takes only unsigned char values or EOF, and a plain char of 0x80 or more
               // may be negative.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

} // namespace

// The view stays valid for the whole run, since the table is static.
std::span<const OfferedEncoding> OfferedEncodings() {
    return Table;
}

std::vector<OfferedEncoding> FilteredEncodings(std::string_view filter) {
    std::vector<OfferedEncoding> shown;
    // A row is added once even if both its texts match. The filter matches anywhere in a text, so
    // "latin-1" gives ISO-8859-1, ISO-8859-16 (Latin-10) and IBM1047. An empty filter keeps every
    // row through its description.
    for (const OfferedEncoding& e : Table)
        if (Holds(e.Name, filter) || Holds(e.Description, filter))
            shown.push_back(e);
    return shown;
}
