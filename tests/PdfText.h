#pragma once
// Reading printed documents back with poppler's tools, for printing tests.

#include "platform/CharSet.h"
#include "view/DumpLine.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

// The text of a PDF as pdftotext -layout lays it out; empty when it cannot be read.
inline std::string PdfText(const std::string& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
             QString::fromStdString(path), QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput().toStdString();
}

// The page count pdfinfo reports; -1 when it cannot be read.
inline int PdfPages(const std::string& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QString::fromStdString(path)});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

inline bool HavePoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

inline std::string Squeezed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (!(c == ' ' && !out.empty() && out.back() == ' '))
            out += c;
    return out;
}

// The dump lines of a printout's text: those that start with an offset and a colon, with
// the blanks around them removed and every run of blanks made one, as pdftotext guesses
// the width of a gap from its glyphs' positions.
inline std::vector<std::string> DumpLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t first = line.find_first_not_of(" \f");
        const std::size_t last = line.find_last_not_of(" \r");
        if (first == std::string::npos)
            continue;
        line = Squeezed(line.substr(first, last - first + 1));
        const std::size_t colon = line.find(':');
        if (colon == 0 || colon == std::string::npos ||
            line.find_first_not_of("0123456789abcdefABCDEF") != colon)
            continue;
        lines.push_back(line);
    }
    return lines;
}

// The same lines as the formatter makes them, as UTF-8 text of the given character set,
// trimmed the same way. pdftotext gives a no-break space as a space and a soft hyphen as
// a hyphen.
inline std::vector<std::string> ExpectedDumpLines(const std::string& data, Long from, Long to,
                                                  LineFormat format,
                                                  const CharSet& set = AnsiCharSet()) {
    std::vector<std::string> lines;
    const DumpLineFormatter formatter(format);
    for (Long at = from; at <= to; at += format.BytesPerLine) {
        std::string line(static_cast<std::size_t>(format.LineChars()), ' ');
        const int count = static_cast<int>(std::min<Long>(format.BytesPerLine, to - at + 1));
        formatter.FormatLine(line.data(), at,
                             reinterpret_cast<const std::uint8_t*>(data.data() + at), count);
        std::string text;
        for (char c : line) {
            const char32_t u = set.Glyph(static_cast<std::uint8_t>(c));
            AppendUtf8(text, u == 0xA0 ? U' ' : u == 0xAD ? U'-' : u);
        }
        const std::size_t first = text.find_first_not_of(' ');
        const std::size_t last = text.find_last_not_of(' ');
        lines.push_back(Squeezed(text.substr(first, last - first + 1)));
    }
    return lines;
}

// The first line where two dumps differ, for a readable failure; empty when they agree.
inline std::string FirstDifference(const std::vector<std::string>& got,
                                   const std::vector<std::string>& want) {
    for (std::size_t i = 0; i < got.size() || i < want.size(); ++i) {
        const std::string g = i < got.size() ? got[i] : "(none)";
        const std::string w = i < want.size() ? want[i] : "(none)";
        if (g != w)
            return "line " + std::to_string(i) + ": got \"" + g + "\", want \"" + w + "\"";
    }
    return {};
}
