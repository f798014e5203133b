#pragma once
// The application object: the one home of all state that more than one part of the
// program touches. It is reached through App while it lives. Every layer reads it, so it
// lives here; its start-up, which builds the frame, is the program's (app/DumpApp.cpp).

#include "core/ControlIds.h"
#include "core/FontChoice.h"
#include "core/HelpContexts.h"
#include "core/Helpers.h"
#include "core/IntlSettings.h"
#include "core/MultiScrollState.h"

#include <QPointer>
#include <array>
#include <memory>
#include <string>

class DumpFrame;
class DumpWindow;
class ScreenFonts;

inline constexpr int HistorySize = 16;

class DumpApp {
public:
    DumpApp();
    ~DumpApp();
    DumpApp(const DumpApp&) = delete;
    DumpApp& operator=(const DumpApp&) = delete;

    // Sets the shared state, makes the fonts, reads the locale and builds the frame.
    void InitMainWindow();

    DumpFrame* MainFrame = nullptr;
    QPointer<DumpWindow> ActiveDump; // read only while DumpCount > 0
    int DumpCount = 0;
    bool CanFindAgain = false;
    bool DiffActive = false;
    bool UserAbort = false;
    bool Retiling = false;
    bool StayTiled = false;
    bool SpoolerEmpty = false;
    bool LCHex = false;
    bool HexOffsets = false;
    // The Multi-Scroll option, its re-entrancy guard and the move being passed on.
    MultiScrollState Multi;
    bool FillWindow = false;
    HexTable HexDigits;
    std::string OpenPath; // the path being opened
    FontChoice DefaultFont;
    std::unique_ptr<ScreenFonts> Fonts;
    IntlSettings Intl;
    std::array<Long, HistorySize> GotoHistory{};
    int GotoLast = -1;
    int GotoCurrent = 0;
    std::array<std::string, HistorySize> FindHistory;
    int FindLast = -1;
    int FindCurrent = 0;
    int FindFrom = FF_BEGINNING;
    bool FindMatchCase = true;
    unsigned Capture = 0;
    bool AutoRefresh = false;
    unsigned Interval = 0;
    bool OemWarned = false;
    bool Printing = false;
    bool HelpUsed = false;
    int HelpContext = HC_NONE;
    std::string HelpFile;

private:
    std::unique_ptr<DumpFrame> Frame;
};

extern DumpApp* App;
