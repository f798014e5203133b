#pragma once
// A fresh frame for each GUI test, as the program starts it, a temporary settings folder,
// and message boxes recorded instead of shown.

#include "app/DumpFrame.h"
#include "compare/DifferencesCommand.h"
#include "core/HelpContexts.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "search/FindCommand.h"
#include "search/GotoCommand.h"
#include "tests/RecordingHelpEngine.h"
#include "tests/TempDir.h"
#include "view/ViewOptions.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class DumpWindow;

// The running test's frame, found among the top-level windows as a user would find it;
// null while none is open. The options and fonts it hands its windows.
DumpFrame* MainFrame();
inline ViewOptions& Options() {
    return MainFrame()->Options();
}
inline const ScreenFonts& Fonts() {
    return MainFrame()->Fonts();
}

class AppFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Ends the program as Exit does and starts it again, reading the profile anew.
    void Restart();
    // The profile file of this test, and its text now.
    std::string ProfileFile() const { return Dir.File("config/hexlark/Hexlark.ini"); }
    void WriteProfile(const std::string& text);
    std::string ReadProfile() const;

    DumpWindow* Open(const std::string& path);
    // Lets events run until done() holds or the time is up; whether it holds. The time is
    // only there so that a test fails rather than hangs.
    [[nodiscard]] static bool WaitFor(const std::function<bool()>& done, int ms = 5000);
    // Delivers what is posted, deferred deletes included, and what that posts in turn, until
    // nothing is left; it never waits for time to pass, so no timer fires in it.
    static void FlushPosted();

    TempDir Dir;
    RecordingHelpEngine Help;
    std::unique_ptr<DumpFrame> TheFrame;
    std::vector<ShownMessage> Messages;
    int Beeps = 0;
    bool Answer = true; // what a recorded box answers: OK

private:
    void Start();
};
