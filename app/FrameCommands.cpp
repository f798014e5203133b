// The command table: every menu item of the program with its key, its rules and its
// handler. A new command is one row here plus its handler. A row whose handler takes the
// active window is grayed while none is open.

#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "app/AboutCommand.h"
#include "compare/DifferencesCommand.h"
#include "core/CommandIds.h"
#include "core/HelpContexts.h"
#include "edit/CopyCommand.h"
#include "inspect/InfoWindow.h"
#include "platform/Help.h"
#include "print/PrintCommand.h"
#include "search/FindAllCommand.h"
#include "search/FindCommand.h"
#include "search/GotoCommand.h"
#include "settings/EncodingCommand.h"
#include "settings/PreferencesCommand.h"
#include "view/DumpWindow.h"

namespace {

// Rule for the whole Edit and Search menus rather than for one row. Some of their handlers, such
// as those of Data Inspector, Structure and Differences, take the frame alone, so the graying that
// comes with a window parameter does not reach them; this rule covers them. One open window
// satisfies it, so rows that need more test DumpCount themselves, as Differences does for exactly
// 2.
bool AnyDump(const CommandState& s) {
    return s.DumpCount > 0;
}

// Shared by the five copy rows, which have nothing to work on without a mark: a MarkLength of 1
// enables them, 0 grays them. Select All sits in the same menu without this rule, because it needs
// a window but no existing mark.
bool HasMark(const CommandState& s) {
    // Active may be null, so it has to be tested before State() is called on it; the && stops
    // there and the rule answers false. Swapping the operands would dereference null.
    return s.Active && s.Active->State().MarkLength > 0;
}

// Gives the three font rows their check marks. Each row passes its own command id here and the
// same id to SetFont, so the mark follows the font of the active window, not a setting of the
// frame. When another window becomes active, the answer changes with it, and without an active
// window none of the three is checked. A new font row must use one id in all three places: Id,
// Checked and Run.
bool FontIs(const CommandState& s, int id) {
    return s.Active && s.Active->State().ViewFont.MenuId == id;
}

} // namespace

// Handlers and rules capture nothing. A handler gets the frame, and the active window as well if
// it declares a second parameter; one that needs the window alone still declares both, as Info
// does. Rules see nothing but CommandState. They read its Options without a null test, so whoever
// fills the state must set that pointer, while Active may stay null. Because the lambdas stand
// inside a member function, they have its access to the private members of DumpFrame.
const CommandTable& DumpFrame::Table() {
    using F = DumpFrame;
    using W = DumpWindow;
    // Built on the first call and kept from then on. Designated initializers must follow the order
    // in which the fields are declared, so a new row keeps the order Id, Text, Enabled or Checked,
    // Run, AnyShift. In Text, & marks the access letter and the tab sets off the key name. No
    // access letter occurs twice within a menu: Find All uses l because Find has F and Find Again
    // has A. Differences and List Differences are enabled at exactly two windows, so their
    // handlers can pass DumpWindows() on without counting.
    static const CommandTable table = {
        {FilePopup,
         nullptr,
         {
             {.Id = CM_OPEN, .Text = "&Open...", .Run = [](F& f) { f.Open(); }},
             {.Id = CM_INFO,
              .Text = "&Info...",
              .Run = [](F&, W& w) { InfoWindow::Show(w); }},
             {.Id = CM_PRINT,
              .Text = "&Print...",
              .Run = [](F& f, W& w) { f.Print->Run(w); }},
             Separator(),
             {.Id = CM_EXIT, .Text = "E&xit\tAlt+F4", .Run = [](F& f) { f.close(); }},
         }},
        {"&Edit",
         AnyDump,
         {
             {.Id = CM_COPY,
              .Text = "&Copy\tCtrl+C",
              .Enabled = HasMark,
              .Run = [](F& f, W& w) { f.Copy->Run(w, CopyFormat::Hex); }},
             {.Id = CM_COPYTEXT,
              .Text = "Copy as &Text",
              .Enabled = HasMark,
              .Run = [](F& f, W& w) { f.Copy->Run(w, CopyFormat::Text); }},
             {.Id = CM_COPYCARRAY,
              .Text = "Copy as C Arra&y",
              .Enabled = HasMark,
              .Run = [](F& f, W& w) { f.Copy->Run(w, CopyFormat::CArray); }},
             {.Id = CM_COPYOFFSET,
              .Text = "Copy &Offset",
              .Enabled = HasMark,
              .Run = [](F& f, W& w) { f.Copy->Run(w, CopyFormat::Offset); }},
             {.Id = CM_COPYDUMP,
              .Text = "Copy &Dump",
              .Enabled = HasMark,
              .Run = [](F& f, W& w) { f.Copy->Run(w, CopyFormat::Dump); }},
             Separator(),
             {.Id = CM_SELECTALL,
              .Text = "Select &All\tCtrl+A",
              .Run = [](F&, W& w) { w.SelectAll(); }},
             Separator(),
             {.Id = CM_INSPECTOR,
              .Text = "Data &Inspector\tCtrl+I",
              .Run = [](F& f) { f.ShowInspector(); }},
             {.Id = CM_STRUCTURE, .Text = "&Structure", .Run = [](F& f) { f.ShowStructure(); }},
         }},
        {"&Search",
         AnyDump,
         {
             {.Id = CM_BEGINNING,
              .Text = "&Beginning of File\tHome",
              .Run = [](F&, W& w) { w.ScrollAction(ScrollMove::Top); },
              .AnyShift = true},
             {.Id = CM_END,
              .Text = "&End of File\tEnd",
              .Run = [](F&, W& w) { w.ScrollAction(ScrollMove::Bottom); },
              .AnyShift = true},
             {.Id = CM_GOTO, .Text = "&Go To...", .Run = [](F& f, W& w) { f.Goto->Run(w); }},
             Separator(),
             {.Id = CM_FIND, .Text = "&Find...", .Run = [](F& f, W& w) { f.Find->Run(w); }},
             {.Id = CM_FINDAGAIN,
              .Text = "Find &Again\tF3",
              .Enabled = [](const CommandState& s) { return s.CanFindAgain; },
              .Run = [](F& f, W& w) { f.Find->Again(w, false); }},
             {.Id = CM_REVERSEFIND,
              .Text = "&Reverse Find Again\tShift+F3",
              .Enabled = [](const CommandState& s) { return s.CanFindAgain; },
              .Run = [](F& f, W& w) { f.Find->Again(w, true); }},
             Separator(),
             {.Id = CM_DIFFERENCES,
              .Text = "&Differences...",
              .Enabled = [](const CommandState& s) { return s.DumpCount == 2; },
              .Run = [](F& f) { f.Differences->Run(f.DumpWindows()); }},
             // While a comparison is under way, Shift+F4 goes on to the next difference
             // too, before it would tile.
             {.Id = CM_NEXTDIFF,
              .Text = "&Next Difference\tF4",
              .Enabled = [](const CommandState& s) { return s.DiffActive; },
              .Run = [](F& f) { f.Differences->Next(); },
              .AnyShift = true},
             Separator(),
             {.Id = CM_FINDALL,
              .Text = "Find A&ll...",
              .Run = [](F& f, W& w) { f.FindAll->Run(w); }},
             {.Id = CM_LISTDIFFERENCES,
              .Text = "List Differen&ces...",
              .Enabled = [](const CommandState& s) { return s.DumpCount == 2; },
              .Run = [](F& f) { f.Differences->List(f.DumpWindows()); }},
         }},
        {"&Options",
         nullptr,
         {
             {.Id = CM_SYSTEMFONT,
              .Text = "&ANSI System Font",
              .Checked = [](const CommandState& s) { return FontIs(s, CM_SYSTEMFONT); },
              .Run = [](F&, W& w) { w.SetFont(CM_SYSTEMFONT); }},
             {.Id = CM_COURIERFONT,
              .Text = "ANSI &Courier Font",
              .Checked = [](const CommandState& s) { return FontIs(s, CM_COURIERFONT); },
              .Run = [](F&, W& w) { w.SetFont(CM_COURIERFONT); }},
             {.Id = CM_TERMINALFONT,
              .Text = "&OEM Terminal Font",
              .Checked = [](const CommandState& s) { return FontIs(s, CM_TERMINALFONT); },
              .Run = [](F&, W& w) { w.SetFont(CM_TERMINALFONT); }},
             // Beside the fonts, whose character set it replaces in the character column.
             {.Id = CM_TEXTENCODING,
              .Text = "Te&xt Encoding...",
              .Run = [](F& f, W& w) { f.Encoding->Run(w); }},
             Separator(),
             {.Id = CM_HEXOFFSETS,
              .Text = "Offsets in &Hex",
              .Checked = [](const CommandState& s) { return s.Options->HexOffsets; },
              .Run = [](F& f) { f.ToggleOption(f.Opts.HexOffsets); }},
             {.Id = CM_LCHEX,
              .Text = "&Lowercase Hex",
              .Checked = [](const CommandState& s) { return s.Options->LCHex; },
              .Run =
                  [](F& f) {
                      // Hex Offsets and Fill Window hand their field to ToggleOption, but this
                      // option is changed through its setter. The argument is the opposite of the
                      // present value: with LCHex false the call is SetLowerCase(true), and the
                      // next choice of the row turns it back.
                      f.Opts.SetLowerCase(!f.Opts.LCHex);
                      // The setter is called directly, so the row announces the change itself. The
                      // signal must come after the set, or a directly connected slot would still
                      // read the old value. Multi-Scroll and Follow End of File flip their fields
                      // without emitting anything from their rows.
                      emit f.Opts.Changed();
                  }},
             Separator(),
             {.Id = CM_MULTISCROLL,
              .Text = "&Multi-Scroll",
              .Checked = [](const CommandState& s) { return s.Options->Multi.MultiScroll; },
              .Run = [](F& f) { f.Opts.Multi.MultiScroll = !f.Opts.Multi.MultiScroll; }},
             {.Id = CM_AUTOREFRESH,
              .Text = "Auto-&Refresh",
              .Checked = [](const CommandState& s) { return s.Options->AutoRefresh; },
              .Run = [](F& f) { f.ToggleAutoRefresh(); }},
             {.Id = CM_OVERVIEWSTRIP,
              .Text = "O&verview Strip",
              .Checked = [](const CommandState& s) { return s.Options->OverviewStrip; },
              .Run =
                  [](F& f) {
                      // ToggleKept is told the command id, not the field, so the id here must be
                      // the one of this row. Highlight All Matches works the same way.
                      f.ToggleKept(CM_OVERVIEWSTRIP);
                      // Comes second so that it works with the option as the toggle has left it,
                      // not as it was before.
                      f.ShowListsOnStrips();
                  }},
             {.Id = CM_FILLWINDOW,
              .Text = "&Fill Window",
              .Checked = [](const CommandState& s) { return s.Options->FillWindow; },
              .Run = [](F& f) { f.ToggleOption(f.Opts.FillWindow); }},
             {.Id = CM_HIGHLIGHTCHANGES,
              .Text = "Hi&ghlight Changes",
              .Checked = [](const CommandState& s) { return s.Options->HighlightChanges; },
              .Run = [](F& f) { f.ToggleOption(f.Opts.HighlightChanges); }},
             {.Id = CM_FOLLOWEND,
              .Text = "Follow &End of File",
              .Checked = [](const CommandState& s) { return s.Options->FollowEnd; },
              .Run = [](F& f) { f.Opts.FollowEnd = !f.Opts.FollowEnd; }},
             {.Id = CM_HIGHLIGHTMATCHES,
              .Text = "Highlight All Ma&tches",
              .Checked = [](const CommandState& s) { return s.Options->HighlightMatches; },
              .Run = [](F& f) { f.ToggleKept(CM_HIGHLIGHTMATCHES); }},
             Separator(),
             {.Id = CM_PREFERENCES,
              .Text = "&Preferences...",
              .Run = [](F& f) { f.Preferences->Run(); }},
         }},
        {WindowPopup,
         nullptr,
         {
             // Tiled windows stay tiled: the user cannot rearrange them.
             {.Id = CM_CASCADECHILDREN,
              .Text = "&Cascade\tShift+F5",
              .Enabled = [](const CommandState& s) { return !s.Options->StayTiled; },
              .Run = [](F& f) { f.ClientArea->Cascade(); }},
             {.Id = CM_TILECHILDREN,
              .Text = "&Tile\tShift+F4",
              .Enabled = [](const CommandState& s) { return !s.Options->StayTiled; },
              .Run = [](F& f) { f.ClientArea->tileSubWindows(); }},
             {.Id = CM_STAYTILED,
              .Text = "&Stay Tiled",
              .Checked = [](const CommandState& s) { return s.Options->StayTiled; },
              .Run = [](F& f) { f.ToggleStayTiled(); }},
             {.Id = CM_ARRANGEICONS,
              .Text = "Arrange &Icons",
              .Run = [](F& f) { f.ClientArea->ArrangeIcons(); }},
             {.Id = CM_CLOSECHILDREN,
              .Text = "Close &All",
              .Run = [](F& f) { f.CloseChildren(); }},
         }},
        {"&Help",
         nullptr,
         {
             {.Id = CM_HELPINDEX,
              .Text = "&Index...\tF1",
              .Run = [](F&) { Help::ShowIndex(); }},
             {.Id = CM_HELPCOMMANDS,
              .Text = "&Command Reference...",
              .Run = [](F&) { Help::ShowTopic(HC_COMMANDS); }},
             {.Id = CM_HELPHOWTO,
              .Text = "&How To...",
              .Run = [](F&) { Help::ShowTopic(HC_HOWTO); }},
             {.Id = CM_HELPUSING,
              .Text = "&Using Help...",
              .Run = [](F&) { Help::ShowUsingHelp(); }},
             Separator(),
             {.Id = CM_ABOUT, .Text = "&About Hexlark...", .Run = [](F& f) { f.About->Run(); }},
         }},
    };
    // The reference is to a function-local static, so it and pointers to its rows stay valid after
    // the call, and a second call returns the same table without building it again.
    return table;
}
