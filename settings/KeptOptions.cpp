/*
 * Holds the single table of profile options and answers questions about it by scanning its rows.
 * The kind a row holds decides how the option is treated, and the member pointers and accessors in
 * the rows let the same loops work on whichever OptionValues they are handed. A start takes two
 * steps from the same read values: TakeAtStart copies what can be copied and clears the flags that
 * have a check box, then the commands from SwitchedOnAtStart turn those on. The table is constant,
 * so the row pointers handed out can be compared and kept.
 */
#include "settings/KeptOptions.h"

#include "core/CaptureLimits.h"
#include "core/CommandIds.h"
#include "settings/PrefDialogTable.h"

namespace {

// The member is a template argument and not a captured value, because only a lambda without
// captures converts to the plain function pointers that FlagAccess holds.
template <bool OptionValues::*Flag>
constexpr FlagAccess Member{[](const OptionValues& o) { return o.*Flag; },
                            [](OptionValues& o, bool on) {
                                o.*Flag = on;
                            }};

// A pointer to member of OptionValues cannot name a field nested inside Multi, so this flag needs
// its own pair of functions.
constexpr FlagAccess MultiScroll{[](const OptionValues& o) { return o.Multi.MultiScroll; },
                                 [](OptionValues& o, bool on) {
                                     o.Multi.MultiScroll = on;
                                 }};

// The numbers come after the first six flags and the options added later after them, as
// the keys have always been written.
const KeptOption Table[] = {
    {"Font", KeptFont{&OptionValues::DefaultFont,
                      {{CM_SYSTEMFONT, ID_PREFSYSTEM},
                       {CM_COURIERFONT, ID_PREFCOURIER},
                       {CM_TERMINALFONT, ID_PREFTERMINAL}}}},
    {"HexOffsets", KeptFlag{Member<&OptionValues::HexOffsets>, CM_HEXOFFSETS, ID_PREFHEXOFFSETS}},
    {"LCHex", KeptFlag{Member<&OptionValues::LCHex>, CM_LCHEX, ID_PREFLCHEX}},
    {"StayTiled", KeptFlag{Member<&OptionValues::StayTiled>, CM_STAYTILED, ID_PREFSTAYTILED}},
    {"MultiScroll", KeptFlag{MultiScroll, CM_MULTISCROLL, ID_PREFMULTISCROLL}},
    {"AutoRefresh",
     KeptFlag{Member<&OptionValues::AutoRefresh>, CM_AUTOREFRESH, ID_PREFAUTOREFRESH}},
    {"FillWindow", KeptFlag{Member<&OptionValues::FillWindow>, CM_FILLWINDOW, ID_PREFFILLWINDOW}},
    {"Interval",
     KeptNumber{&OptionValues::Interval, ID_PREFINTERVAL, 5000, 50,
                "The Auto-Refresh interval must be in the range 50 to 65535 milliseconds."}},
    {"Capture", KeptNumber{&OptionValues::Capture, ID_PREFCAPTURE, DefaultCapture, MinCapture,
                           "The capture value must be in the range 1 to 65535 characters."}},
    {"HighlightChanges",
     KeptFlag{Member<&OptionValues::HighlightChanges>, CM_HIGHLIGHTCHANGES, ID_PREFHIGHLIGHT}},
    {"FollowEnd", KeptFlag{Member<&OptionValues::FollowEnd>, CM_FOLLOWEND, ID_PREFFOLLOWEND}},
    {"HighlightMatches",
     KeptFlag{Member<&OptionValues::HighlightMatches>, CM_HIGHLIGHTMATCHES, 0, true}},
    {"TextEncoding", KeptText{&OptionValues::TextEncoding}},
    {"FormatFolders", KeptText{&OptionValues::FormatFolders}},
    {"OverviewStrip", KeptFlag{Member<&OptionValues::OverviewStrip>, CM_OVERVIEWSTRIP, 0}},
};

} // namespace

std::span<const KeptOption> KeptOptions() {
    return Table;
}

bool InPreferences(const KeptOption& option) {
    if (std::holds_alternative<KeptText>(option.Kind))
        return false;
    // A null flag here means a font or a number, which count as being in Preferences; a flag with
    // control 0, such as OverviewStrip, does not.
    const auto* flag = std::get_if<KeptFlag>(&option.Kind);
    return !flag || flag->Control != 0;
}

const KeptOption* OptionKeeping(std::string OptionValues::*member) {
    for (const KeptOption& option : Table)
        if (const auto* text = std::get_if<KeptText>(&option.Kind); text && text->Member == member)
            return &option;
    return nullptr;
}

// Looks at flag rows alone, so CM_COURIERFONT gives null although the Font row names it.
const KeptOption* OptionSwitchedBy(int command) {
    for (const KeptOption& option : Table)
        if (const auto* flag = std::get_if<KeptFlag>(&option.Kind);
            flag && flag->Command == command)
            return &option;
    return nullptr;
}

// Every flag is assigned, whatever running held before: with HexOffsets=1 and OverviewStrip=1
// read, HexOffsets comes out off and OverviewStrip on.
void TakeAtStart(const OptionValues& read, OptionValues& running) {
    for (const KeptOption& option : Table) {
        if (const auto* font = std::get_if<KeptFont>(&option.Kind))
            running.*font->Member = read.*font->Member;
        else if (const auto* number = std::get_if<KeptNumber>(&option.Kind))
            running.*number->Member = read.*number->Member;
        else if (const auto* flag = std::get_if<KeptFlag>(&option.Kind))
            flag->Member.Set(running, !InPreferences(option) && flag->Member.Get(read));
        else if (const auto* text = std::get_if<KeptText>(&option.Kind))
            running.*text->Member = read.*text->Member;
    }
}

// Needs the values as read: after TakeAtStart the running ones have these flags off and would give
// an empty list.
std::vector<int> SwitchedOnAtStart(const OptionValues& read) {
    std::vector<int> commands;
    for (const KeptOption& option : Table)
        if (const auto* flag = std::get_if<KeptFlag>(&option.Kind);
            flag && InPreferences(option) && flag->Member.Get(read))
            commands.push_back(flag->Command);
    return commands;
}
