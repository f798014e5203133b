#include "app/CommandTable.h"
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "view/ViewOptions.h"

#include <QKeySequence>
#include <gtest/gtest.h>
#include <set>

namespace {

// The letter after the single "&" of a menu text, lowercased; none for a text without one.
// "&&" shows an "&" and marks nothing.
QChar Mnemonic(const char* text) {
    const QString shown = QString::fromUtf8(text).section(QLatin1Char('\t'), 0, 0);
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i] != QLatin1Char('&'))
            continue;
        if (shown[i + 1] != QLatin1Char('&'))
            return shown[i + 1].toLower();
        ++i;
    }
    return QChar();
}

// The parts of the state that the key cases vary; the rest is fixed in KeyCommand.
struct Situation {
    bool CanFindAgain = false;
    bool DiffActive = false;
    bool StayTiled = false;
};

// Reads the key with the same Qt parser as the menu texts, then looks it up as if one dump window
// were open.
int KeyCommand(const char* key, const Situation& s) {
    ViewOptions options;
    options.StayTiled = s.StayTiled;
    // The count of 1 opens the rules that need a window, though Active stays null. The state
    // points at the local options, which outlive the call.
    const CommandState state{1, nullptr, s.CanFindAgain, s.DiffActive, &options};
    const QKeyCombination k = QKeySequence::fromString(QString::fromLatin1(key))[0];
    return CommandForKey(DumpFrame::Table(), k.key(), k.keyboardModifiers(), state);
}

} // namespace

// A dump window's keys come from the menu texts, and act only while their item is
// enabled.
TEST(CommandTable, KeysOfTheMenusInADumpWindow) {
    // Fields left out are false, so "found" can find again but compares nothing.
    const Situation idle, found{true}, comparing{true, true}, tiled{false, false, true};
    const struct {
        const char* key;
        Situation state;
        int command;
    } cases[] = {
        {"F1", idle, CM_HELPINDEX},
        {"F3", found, CM_FINDAGAIN},
        {"Ctrl+F3", found, CM_FINDAGAIN},
        {"Shift+F3", found, CM_REVERSEFIND},
        {"F3", idle, 0}, // before any Find
        {"Shift+F3", idle, 0},
        {"F4", comparing, CM_NEXTDIFF},
        // Shift+F4 goes on with a comparison before it would tile.
        {"Shift+F4", comparing, CM_NEXTDIFF},
        {"F4", found, 0},
        {"Shift+F4", found, CM_TILECHILDREN},
        {"Shift+F4", tiled, 0},
        {"Shift+F5", idle, CM_CASCADECHILDREN},
        {"Shift+F5", tiled, 0},
        {"F5", idle, 0},
        {"Home", idle, CM_BEGINNING},
        {"Shift+Home", idle, CM_BEGINNING},
        {"Ctrl+End", idle, CM_END},
        {"Alt+F4", idle, CM_EXIT},
        {"A", idle, 0},
        // A key shown with Ctrl needs it.
        {"Ctrl+A", idle, CM_SELECTALL},
        {"Shift+A", idle, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyCommand(c.key, c.state), c.command) << c.key;
}

// The second list includes a recent-file id, which is enabled because the table has no row for it.
TEST(CommandTable, MenusWithoutAWindowGrayWhatNeedsOne) {
    ViewOptions options;
    const CommandState none{0, nullptr, false, false, &options};
    const CommandTable& table = DumpFrame::Table();
    for (int id : {CM_INFO, CM_PRINT, CM_FIND, CM_GOTO, CM_BEGINNING, CM_SYSTEMFONT})
        EXPECT_FALSE(IsEnabled(table, id, none)) << id;
    for (int id : {CM_OPEN, CM_EXIT, CM_HEXOFFSETS, CM_PREFERENCES, CM_ABOUT, CM_RECENTFIRST})
        EXPECT_TRUE(IsEnabled(table, id, none)) << id;
    // The contrast: with a count of 1, the command grayed above answers to its key.
    EXPECT_EQ(KeyCommand("Home", {}), CM_BEGINNING);
}

// Every row of the real table: a unique id outside the recent files' range, a handler, a
// key that Qt reads back as written, and a letter no other item of its popup has, so that
// the letter chooses the item instead of only moving to it.
TEST(CommandTable, EveryRowIsWellFormed) {
    std::set<int> ids;
    std::set<QChar> popupLetters;
    for (const CommandPopup& popup : DumpFrame::Table()) {
        const QChar popupLetter = Mnemonic(popup.Text);
        EXPECT_FALSE(popupLetter.isNull()) << popup.Text;
        EXPECT_TRUE(popupLetters.insert(popupLetter).second) << popup.Text << " shares its letter";
        std::set<QChar> letters;
        for (const CommandRow& row : popup.Rows) {
            if (row.Id == 0) {
                EXPECT_EQ(row.Text, nullptr) << "a separator in " << popup.Text;
                continue;
            }
            const std::string text = row.Text ? row.Text : "(no text)";
            EXPECT_TRUE(ids.insert(row.Id).second) << text << ": id " << row.Id << " used twice";
            EXPECT_FALSE(row.Id >= CM_RECENTFIRST && row.Id <= CM_RECENTLAST) << text;
            EXPECT_TRUE(row.Run) << text << " has no handler";
            ASSERT_NE(row.Text, nullptr) << row.Id;
            const QChar letter = Mnemonic(row.Text);
            EXPECT_FALSE(letter.isNull()) << text << " has no mnemonic";
            EXPECT_TRUE(letters.insert(letter).second)
                << popup.Text << ": " << text << " shares its mnemonic";
            const QString label = QString::fromUtf8(row.Text);
            if (const qsizetype tab = label.indexOf(QLatin1Char('\t')); tab >= 0) {
                const QString key = label.mid(tab + 1);
                const QKeySequence sequence = QKeySequence::fromString(key);
                EXPECT_EQ(sequence.count(), 1) << text;
                EXPECT_NE(sequence[0].key(), Qt::Key_unknown) << text;
                EXPECT_EQ(sequence.toString().toStdString(), key.toStdString())
                    << text << ": the key does not parse";
            }
        }
    }
}

TEST(CommandTable, MnemonicsAreTheLetterAfterASingleAmpersand) {
    const struct {
        const char* text;
        char letter; // 0: none
    } cases[] = {
        {"&Open...", 'o'},    {"Copy as C Arra&y", 'y'}, {"E&xit\tAlt+F4", 'x'},
        {"Save && &Go", 'g'}, {"Save && Go", 0},         {"No mnemonic\tCtrl+&N", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mnemonic(c.text), c.letter ? QChar(c.letter) : QChar()) << c.text;
}

// A command for a window does nothing without one, so its item and key are grayed then,
// whatever its own rule says.
TEST(CommandTable, EveryCommandForAWindowIsGrayedWithoutOne) {
    ViewOptions options;
    const CommandState none{0, nullptr, true, true, &options};
    int checked = 0;
    for (const CommandPopup& popup : DumpFrame::Table())
        for (const CommandRow& row : popup.Rows) {
            if (row.Id == 0 || !row.Run.ActsOnWindow())
                continue;
            ++checked;
            EXPECT_FALSE(IsRowEnabled(row, none)) << row.Text;
            EXPECT_FALSE(IsEnabled(DumpFrame::Table(), row.Id, none)) << row.Text;
        }
    EXPECT_GT(checked, 0);
}
