#pragma once
// The help file: topics keyed by the program's help context numbers, written in a small
// text format and turned into HTML pages for the help viewer.
//
// Format. Each topic starts with a line "@topic KEY TITLE", where KEY is a context number,
// "index" (the introduction of the help index), "using" (the topic on using help) or a
// name for a topic reached only through links. Lines before the first topic are ignored.
// In a topic's text:
//   a blank line          ends a paragraph, list or table
//   == Heading            a heading inside the topic
//   - item                an item of a bulleted list; lines indented by two spaces go on
//   | cell | cell         a row of a table
//       text              four spaces: a line shown as it is, in a fixed-pitch font
//   **words**             bold
//   [[300]] [[300|text]]  a link to the topic of key 300, showing its title or the text
// Everything else is plain text; "<", ">" and "&" mean themselves.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct HelpTopic {
    std::string Key; // a context number in decimal, "index", "using" or a name
    std::string Title;
    std::string Text; // the marked-up lines
};

class HelpFile {
public:
    static constexpr std::string_view IndexKey = "index";
    static constexpr std::string_view UsingKey = "using";
    // The scheme of links between pages: "topic:300".
    static constexpr std::string_view LinkScheme = "topic";

    HelpFile() = default;
    static HelpFile Parse(std::string_view text);
    // Reads and parses a file; a file that cannot be read gives a help file whose pages
    // all say so.
    static HelpFile Load(const std::string& path);

    bool Loaded() const { return IsLoaded; }
    const std::string& Path() const { return FilePath; }
    const std::vector<HelpTopic>& Topics() const { return All; }
    // The first topic with that key, or none.
    const HelpTopic* Find(std::string_view key) const;

    // The page for a key as HTML: the topic itself; for "index" the index introduction
    // followed by links to every topic; for a key without a topic a page saying so.
    std::string Page(std::string_view key) const;
    // The title shown for a key's page.
    std::string Title(std::string_view key) const;

private:
    std::string Body(const HelpTopic& topic) const;
    std::string IndexBody() const;
    std::string Inline(std::string_view text) const;

    std::vector<HelpTopic> All;
    // The first topic of each key: the index page looks up every topic.
    std::unordered_map<std::string, std::size_t> FirstByKey;
    std::string FilePath;
    bool IsLoaded = false;
};

// The key of the topic for a context number.
std::string HelpContextKey(long context);

// The help file named after the program: its path with the extension of its file name
// replaced by ".hlp", or ".hlp" appended when the name has none ("hexlark" gives
// "hexlark.hlp"). A dot in a folder name is not an extension.
std::string HelpFileBeside(const std::string& programPath);
// The help file for a program: the one beside it if it exists, else the one of an
// installation (../share/hexlark/hexlark.hlp from the program's folder) if that exists,
// else the one beside it, so that the viewer names the file it looked for.
std::string FindHelpFile(const std::string& programPath);
// The running program's own path (from /proc/self/exe); empty if it cannot be read.
std::string ProgramPath();
