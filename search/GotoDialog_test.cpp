/*
 * Drives the Go To dialog without its modal loop: keys go straight to the edit field and OK is
 * clicked, so the outcome can be read from the dialog right after. The fixture records messages
 * and beeps in Messages and Beeps, which show how a refusal was reported. Each test starts with an
 * empty History, and a dialog reads it when constructed, so entries have to be in place before
 * that.
 */
#include "platform/MessageBox.h"
#include "search/GotoDialog.h"
#include "search/GotoDialogTable.h"
#include "tests/AppFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class GotoDialogTest : public AppFixture {
protected:
    static QLineEdit* Edit(GotoDialog& d) { return d.ItemAs<QComboBox>(ID_OFFSET)->lineEdit(); }
    // OK; the offset chosen goes into the history, as the Go To command puts it.
    bool Ok(GotoDialog& d) {
        // The click runs CanClose; when that refuses, the result is not Accepted and the history
        // stays as it was.
        d.ItemAs<QAbstractButton>(ID_OK)->click();
        if (d.result() != QDialog::Accepted)
            return false;
        History.Add(d.Offset());
        return true;
    }
    static void Type(GotoDialog& d, const QString& keys) { QTest::keyClicks(Edit(d), keys); }
    void UseHex(bool on) { Options().HexOffsets = on; }

    GotoState History;
};

} // namespace

TEST_F(GotoDialogTest, DecimalOffsetsOfAHundredByteFile) {
    GotoDialog d(nullptr, 100, 2, History, Options(), Fonts());
    d.show();
    EXPECT_EQ(d.windowTitle(), "Go To File Offset");
    EXPECT_EQ(d.ItemText(ID_OFFSETLABEL), "File Offset (Decimal)");
    // The a is filtered out as it is typed, so the second 9 lands next to the first.
    Type(d, "9a9");
    EXPECT_EQ(d.ItemText(ID_OFFSET), "99");
    Type(d, "5"); // a third digit does not fit
    EXPECT_EQ(d.ItemText(ID_OFFSET), "99");
    EXPECT_EQ(Edit(d)->cursorPosition(), 2);
    EXPECT_TRUE(Ok(d));
    EXPECT_EQ(d.Offset(), 99);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(GotoDialogTest, HexOffsetsEitherCase) {
    UseHex(true);
    for (const char* typed : {"FFF", "fff"}) {
        GotoDialog d(nullptr, 0x1000, 3, History, Options(), Fonts());
        d.show();
        EXPECT_EQ(d.ItemText(ID_OFFSETLABEL), "File Offset (Hex)");
        // On the second pass the field opens with FFF from the history, all selected. The G
        // replaces it and is then filtered out, which leaves the field empty both times.
        Type(d, "G");
        EXPECT_EQ(d.ItemText(ID_OFFSET), "");
        Type(d, typed);
        EXPECT_TRUE(Ok(d)) << typed;
        EXPECT_EQ(d.Offset(), 0xFFF);
    }
    EXPECT_EQ(History.GotoLast, 0); // the same offset twice is one entry
}

TEST_F(GotoDialogTest, OffsetsAtOrPastTheEndAreRefused) {
    // The third case is one past its size and would be negative as a signed 32-bit number; it must
    // still count as beyond the end.
    struct Case {
        bool Hex;
        Long Size;
        int Digits;
        const char* Typed;
    } cases[] = {
        {false, 0, 1, "0"},    // an empty file has no offset at all
        {false, 100, 2, "99"}, // accepted below; here the size is one less
        {true, 0x7FFFFFFF, 8, "80000000"},
        {true, 0x1000, 4, "1000"},
    };
    // With 99 bytes the last offset is 98, so 99 is the first one refused.
    cases[1].Size = 99;
    for (const Case& c : cases) {
        UseHex(c.Hex);
        Messages.clear();
        GotoDialog d(nullptr, c.Size, c.Digits, History, Options(), Fonts());
        d.show();
        Type(d, c.Typed);
        EXPECT_FALSE(Ok(d)) << c.Typed;
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text,
                  QStringLiteral("Offset %1 is beyond the end of the file.").arg(c.Typed));
        EXPECT_EQ(Messages[0].Caption, "Hexlark: Error in Offset Value");
        EXPECT_EQ(Messages[0].Kind, MessageKind::Error);
        EXPECT_TRUE(Messages[0].Beeped);
        EXPECT_EQ(d.ItemText(ID_OFFSET), c.Typed);
    }
    EXPECT_EQ(History.GotoLast, -1);
}

// With no history the field opens empty, and OK must not read that as offset 0.
TEST_F(GotoDialogTest, EmptyFieldOnlyBeeps) {
    GotoDialog d(nullptr, 100, 2, History, Options(), Fonts());
    EXPECT_FALSE(Ok(d));
    EXPECT_EQ(Beeps, 1);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(GotoDialogTest, HistoryShowsInTheRadixWithTheWindowsDigits) {
    History.GotoHistory[0] = 0x12345;
    History.GotoHistory[1] = 0x10;
    History.GotoLast = 1;
    History.GotoCurrent = 0;
    UseHex(true);
    {
        // Four digits show 0x12345 as 2345, and OK reads the field, not the entry behind it. The
        // entry itself would be past the end of this file of 0x10000 bytes.
        GotoDialog d(nullptr, 0x10000, 4, History, Options(), Fonts());
        EXPECT_EQ(d.Items(ID_OFFSET), QStringList({"0010", "2345"}));
        EXPECT_EQ(d.ItemText(ID_OFFSET), "2345"); // the current entry, as shown
        EXPECT_TRUE(Ok(d));
        EXPECT_EQ(d.Offset(), 0x2345); // goes to the value shown
    }
    UseHex(false);
    // The OK above appended 0x2345, which is 9029, as a third entry and made it current. The first
    // entry is made current again, in the last row of the list.
    History.GotoCurrent = 0;
    GotoDialog d(nullptr, 0x2000, 4, History, Options(), Fonts());
    EXPECT_EQ(d.Items(ID_OFFSET), QStringList({"9029", "16", "74565"}));
    d.SetCurrentIndex(ID_OFFSET, 2);
    EXPECT_EQ(d.ItemText(ID_OFFSET), "74565"); // in full, longer than the column
    EXPECT_FALSE(Ok(d));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Offset 74565 is beyond the end of the file.");
}

// Offsets 0 to 16 are 17 entries for 16 places, so the last one pushes out 0 and entry i then
// holds i + 1.
TEST_F(GotoDialogTest, SixteenOffsetsThenTheOldestGoes) {
    for (Long i = 0; i < 17; ++i) {
        GotoDialog d(nullptr, 1000, 3, History, Options(), Fonts());
        d.SetItemText(ID_OFFSET, QString::number(i));
        ASSERT_TRUE(Ok(d));
    }
    EXPECT_EQ(History.GotoLast, 15);
    EXPECT_EQ(History.GotoHistory[0], 1);
    GotoDialog d(nullptr, 1000, 3, History, Options(), Fonts());
    d.SetItemText(ID_OFFSET, "5");
    ASSERT_TRUE(Ok(d));
    // Offset 5 is already at index 4: it becomes current where it is, and 16 stays the newest.
    EXPECT_EQ(History.GotoCurrent, 4);
    EXPECT_EQ(History.GotoHistory[15], 16);
}

TEST_F(GotoDialogTest, LargeFilesTakeMoreDigits) {
    UseHex(true);
    const Long size = Long{6} << 30; // 6 GiB: 9 hexadecimal digits
    GotoDialog d(nullptr, size, 9, History, Options(), Fonts());
    d.show();
    // Eleven keys for nine places: the last two are dropped, leaving the last offset of the file,
    // its size less 1.
    Type(d, "17fffffffff");
    EXPECT_EQ(d.ItemText(ID_OFFSET), "17fffffff");
    EXPECT_TRUE(Ok(d));
    EXPECT_EQ(d.Offset(), 0x17FFFFFFF);
}

TEST_F(GotoDialogTest, PastedJunkLeavesOnlyDigitsThatFit) {
    GotoDialog d(nullptr, 100000, 5, History, Options(), Fonts());
    d.show();
    // The filter keeps 3002 digits with the caret after them. The 2997 too many go from before the
    // caret, so the 12 and the first three nines stay.
    Edit(d)->insert(QString(10000, 'x') + "12" + QString(3000, '9') + QStringLiteral("\u00e9"));
    EXPECT_EQ(d.ItemText(ID_OFFSET), "12999");
    EXPECT_TRUE(Ok(d));
    EXPECT_EQ(d.Offset(), 12999);
}
