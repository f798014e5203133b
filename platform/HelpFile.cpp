/*
 * Finds and reads a help file written as plain text with light markup, and turns its topics into
 * HTML pages. Parse cuts the text into topics at their header lines and indexes them by key,
 * keeping each body as raw text. HTML is made only when Page is asked for a key: Body feeds the
 * topic's lines to a PageWriter, which forms the blocks and calls back to Inline for bold and
 * links. Keys pass through NormalKey both when stored and when looked up, so the two sides must
 * keep using the same form.
 */
#include "platform/HelpFile.h"

#include "core/File.h"

#include <climits>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view TopicTag = "@topic";

// Serves both for text between tags and for the quoted href value, hence the quote. Going
// character by character, it never escapes the ampersand of an entity it has just written.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string_view TrimView(std::string_view s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == s.npos)
        return {};
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Numbers are keyed in plain decimal, so "0300" and "300" name the same topic.
std::string NormalKey(std::string_view key) {
    // Nine digits fit even a 32-bit long, so stol cannot overflow. Longer numbers, and keys with
    // any other character, are matched as spelled.
    if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != key.npos)
        return std::string(key);
    return std::to_string(std::stol(std::string(key)));
}

// "@topic 0300 Opening files" gives key "300" and title "Opening files"; without a title the key
// stands in for it. The line must have passed IsTopicLine, since the tag is cut off unchecked.
HelpTopic TopicHeader(std::string_view line) {
    std::string_view rest = TrimView(line.substr(TopicTag.size()));
    std::size_t space = rest.find_first_of(" \t");
    HelpTopic topic;
    topic.Key = NormalKey(rest.substr(0, space));
    topic.Title = space == rest.npos ? topic.Key : std::string(TrimView(rest.substr(space)));
    return topic;
}

// The tag must end the line or be followed by a blank, so a line starting with "@topics" stays
// ordinary text.
bool IsTopicLine(std::string_view line) {
    return line.starts_with(TopicTag) &&
           (line.size() == TopicTag.size() || line[TopicTag.size()] == ' ' ||
            line[TopicTag.size()] == '\t');
}

// Builds the HTML of a topic's text block by block.
class PageWriter {
public:
    explicit PageWriter(std::function<std::string(std::string_view)> inlineText)
        : InlineText(std::move(inlineText)) {}

    // The order of the tests matters. A line indented by four spaces is preformatted, except in an
    // open list, where it falls through to continue the item. A blank line ends the open block, so
    // items separated by one land in two lists.
    void Add(std::string_view line) {
        std::string_view trimmed = TrimView(line);
        if (trimmed.empty())
            Close();
        else if (line.starts_with("    ") && Open != Block::List)
            Preformatted(line.substr(4));
        else if (line.starts_with("== "))
            Heading(TrimView(line.substr(3)));
        else if (line.starts_with("- "))
            Item(TrimView(line.substr(2)));
        else if (line.starts_with("| "))
            Row(TrimView(line.substr(1)));
        else if (line.starts_with("  ") && Open == Block::List)
            Pending.append(1, ' ').append(trimmed);
        else
            Paragraph(trimmed);
    }

    std::string Finish() {
        Close();
        return std::move(Html);
    }

private:
    enum class Block { None, Paragraph, List, Table, Pre };

    // Successive lines of the same kind share one block; a different kind closes the open one
    // first.
    void Start(Block block, const char* tag) {
        if (Open == block)
            return;
        Close();
        Open = block;
        Html += tag;
    }

    // Paragraphs and list items are collected in Pending and converted whole, so bold or a link
    // may run over a line break. Rows and preformatted lines bypass Pending.
    void Flush() {
        if (Open == Block::List && !Pending.empty())
            Html += "<li>" + InlineText(Pending) + "</li>\n";
        else if (Open == Block::Paragraph)
            Html += InlineText(Pending);
        Pending.clear();
    }

    // Flush comes first because it needs Open to choose the wrapping, and its text belongs before
    // the end tag.
    void Close() {
        Flush();
        switch (Open) {
        case Block::Paragraph: Html += "</p>\n"; break;
        case Block::List: Html += "</ul>\n"; break;
        case Block::Table: Html += "</table>\n"; break;
        case Block::Pre: Html += "</pre>\n"; break;
        case Block::None: break;
        }
        Open = Block::None;
    }

    void Paragraph(std::string_view text) {
        Start(Block::Paragraph, "<p>");
        if (!Pending.empty())
            Pending += ' ';
        Pending += text;
    }

    void Heading(std::string_view text) {
        Close();
        Html += "<h3>" + InlineText(text) + "</h3>\n";
    }

    void Item(std::string_view text) {
        Start(Block::List, "<ul>\n");
        // Start leaves an already open list alone, so the previous item has to be written out here
        // before Pending is replaced.
        Flush();
        Pending = text;
    }

    void Row(std::string_view cells) {
        Start(Block::Table, "<table style=\"margin-top: 6px; margin-bottom: 6px\" "
                            "cellspacing=\"0\" cellpadding=\"3\">\n");
        Html += "<tr>";
        // An empty cell counts when a bar follows it, while a bar at the end adds no further cell:
        // "a | | b |" gives three cells, the middle one empty.
        while (!cells.empty()) {
            std::size_t bar = cells.find('|');
            std::string_view cell = TrimView(cells.substr(0, bar));
            if (!cell.empty() || bar != cells.npos)
                Html += "<td valign=\"top\">" + InlineText(cell) + "</td>";
            cells = bar == cells.npos ? std::string_view{} : cells.substr(bar + 1);
        }
        Html += "</tr>\n";
    }

    // Escaped without going through InlineText, so "**" and "[[" appear here as typed.
    void Preformatted(std::string_view text) {
        Start(Block::Pre, "<pre>");
        Html += Escape(text);
        Html += '\n';
    }

    std::function<std::string(std::string_view)> InlineText;
    std::string Html;
    std::string Pending;
    Block Open = Block::None;
};

} // namespace

// Lines before the first topic header are dropped. Even an empty text counts as loaded, just
// without topics.
HelpFile HelpFile::Parse(std::string_view text) {
    HelpFile file;
    file.IsLoaded = true;
    HelpTopic* topic = nullptr;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == text.npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (IsTopicLine(line)) {
            file.All.push_back(TopicHeader(line));
            // Adding to the vector may move its elements, so the pointer is taken anew after each
            // push_back.
            topic = &file.All.back();
            // With duplicate keys the first topic keeps the entry. An index is stored because it
            // stays valid when the vector grows.
            file.FirstByKey.try_emplace(topic->Key, file.All.size() - 1);
        } else if (topic) {
            topic->Text += line;
            topic->Text += '\n';
        }
    }
    return file;
}

HelpFile HelpFile::Load(const std::string& path) {
    HelpFile file;
    ReadOnlyFile in;
    Long size = 0;
    if (OpenAndSize(path, in, size)) {
        std::string text(static_cast<std::size_t>(size), '\0');
        if (in.ReadAt(0, text.data(), text.size()) == size)
            file = Parse(text);
    }
    // Set after parsing, because the assignment from Parse replaces the whole object. It is set on
    // failure too, as Page names the path in its message.
    file.FilePath = path;
    return file;
}

// The result points into All, so it lasts only as long as that vector is left unchanged.
const HelpTopic* HelpFile::Find(std::string_view key) const {
    const auto at = FirstByKey.find(NormalKey(key));
    return at == FirstByKey.end() ? nullptr : &All[at->second];
}

// Returns plain text; callers escape it before it goes into HTML.
std::string HelpFile::Title(std::string_view key) const {
    if (!IsLoaded)
        return "Help Not Available";
    if (const HelpTopic* topic = Find(key))
        return topic->Title;
    return key == IndexKey ? "Help Index" : "Topic Not Found";
}

// The index has a page even when no topic carries its key; any other unknown key gets a page that
// links to the index.
std::string HelpFile::Page(std::string_view key) const {
    std::string body;
    if (!IsLoaded)
        body = "<p>The help file " + Escape(FilePath) + " cannot be opened.</p>\n";
    else if (key == IndexKey)
        body = IndexBody();
    else if (const HelpTopic* topic = Find(key))
        body = Body(*topic);
    else
        body = "<p>There is no help topic for this item. The " + Inline("[[index|Help Index]]") +
               " lists every topic.</p>\n";
    return "<html><body><h2>" + Escape(Title(key)) + "</h2>\n" + body + "</body></html>\n";
}

std::string HelpFile::Body(const HelpTopic& topic) const {
    PageWriter writer([this](std::string_view s) { return Inline(s); });
    std::string_view text = topic.Text;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        writer.Add(text.substr(0, end));
        text = end == text.npos ? std::string_view{} : text.substr(end + 1);
    }
    return writer.Finish();
}

std::string HelpFile::IndexBody() const {
    std::string html;
    if (const HelpTopic* intro = Find(IndexKey))
        html = Body(*intro);
    html += "<ul>\n";
    for (const HelpTopic& topic : All)
        if (topic.Key != IndexKey && &topic == Find(topic.Key))
            html += "<li>" + Inline("[[" + topic.Key + "]]") + "</li>\n";
    return html + "</ul>\n";
}

// Bold and links inside a line; a link to a topic that does not exist shows as plain text.
// The next "]]" is looked for once and kept until the text passes it, so that a line of
// unclosed "[[" costs no more than any other line.
std::string HelpFile::Inline(std::string_view line) const {
    std::string out;
    bool bold = false;
    std::size_t at = 0;
    std::size_t nextClose = line.find("]]");
    // With a topic 300, "**[[0300|Open]]**" becomes a bold link to key "300" that shows "Open".
    // Without that topic only the bold "Open" remains.
    while (at < line.size()) {
        std::string_view text = line.substr(at);
        if (text.starts_with("**")) {
            out += bold ? "</b>" : "<b>";
            bold = !bold;
            at += 2;
            continue;
        }
        if (nextClose != line.npos && nextClose < at)
            nextClose = line.find("]]", at);
        // A "[[" with no "]]" after it is ordinary text and is copied one character at a time.
        if (!text.starts_with("[[") || nextClose == line.npos) {
            out += Escape(text.substr(0, 1));
            ++at;
            continue;
        }
        // The close found lies at or after at + 2, because the two characters at the position are
        // "[[", so the length cannot go below zero.
        std::string_view link = line.substr(at + 2, nextClose - at - 2);
        at = nextClose + 2;
        std::size_t bar = link.find('|');
        const std::string key = NormalKey(TrimView(link.substr(0, bar)));
        const HelpTopic* target = key == IndexKey ? nullptr : Find(key);
        // The text after the bar wins, then the target's title, then the bare key: "[[0999]]"
        // without such a topic shows "999".
        std::string shown = bar != link.npos ? std::string(TrimView(link.substr(bar + 1)))
                            : target || key == IndexKey ? Title(key)
                                                        : key;
        if (target || key == IndexKey)
            out += "<a href=\"" + std::string(LinkScheme) + ":" + Escape(key) + "\">" +
                   Escape(shown) + "</a>";
        else
            out += Escape(shown);
    }
    // Bold left open is ended here, so it cannot spill into the blocks that follow.
    if (bold)
        out += "</b>";
    return out;
}

// Gives the same plain decimal form as NormalKey, so a context number finds its topic.
std::string HelpContextKey(long context) {
    return std::to_string(context);
}

// Only a dot within the file name marks an extension: "/opt/a.d/hexlark" gives
// "/opt/a.d/hexlark.hlp", and "/opt/hexlark.bin" gives "/opt/hexlark.hlp".
std::string HelpFileBeside(const std::string& programPath) {
    std::size_t slash = programPath.find_last_of('/');
    std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = programPath.find_last_of('.');
    // A name that starts with its only dot (".hexlark") has no extension either.
    if (dot == std::string::npos || dot <= nameAt)
        return programPath + ".hlp";
    return programPath.substr(0, dot) + ".hlp";
}

std::string FindHelpFile(const std::string& programPath) {
    struct stat st {};
    const std::string beside = HelpFileBeside(programPath);
    if (::stat(beside.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return beside;
    const std::filesystem::path program(programPath);
    // For "/usr/bin/hexlark" this is "/usr/share/hexlark/hexlark.hlp".
    const std::string installed =
        (program.parent_path() / "../share/hexlark/hexlark.hlp").lexically_normal().string();
    if (::stat(installed.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return installed;
    // Neither file exists, but a path is still returned, so that the page shown after the failed
    // load can name it.
    return beside;
}

std::string ProgramPath() {
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink cuts a long path off without an error, so a completely filled buffer is treated as
    // a failure. It also adds no null byte, hence the explicit length below.
    if (n <= 0 || n == static_cast<ssize_t>(sizeof buffer))
        return {};
    return std::string(buffer, static_cast<std::size_t>(n));
}
