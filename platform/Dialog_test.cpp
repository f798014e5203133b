/*
 * Builds a small dialog from a template table and checks its geometry and its closing.
 * SampleDialog records each notification before handing it to the base class, and answers the
 * closing question from a flag the test sets. The layout test compares control sizes with each
 * other and with the font, so it holds for different fonts. The routing test types, then clicks OK
 * twice, with the flag off and then on.
 */
#include "platform/Dialog.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

const DialogTemplate Sample = {"SAMPLE",
                               "Hexlark: Sample",
                               160,
                               80,
                               {
                                   {100, ControlKind::Static, "&Name:", 8, 8, 40, 8},
                                   {101, ControlKind::Edit, "", 50, 6, 100, 12},
                                   {ID_OK, ControlKind::DefPushButton, "OK", 20, 60, 40, 14},
                                   {ID_CANCEL, ControlKind::PushButton, "Cancel", 100, 60, 40, 14},
                               }};

class SampleDialog : public Dialog {
public:
    SampleDialog() : Dialog(nullptr, Sample) {}
    std::vector<std::pair<int, Notification>> Heard;
    bool Allow = false;

protected:
    void Notify(int id, Notification what) override {
        Heard.emplace_back(id, what);
        Dialog::Notify(id, what);
    }
    bool CanClose() override { return Allow; }
};

} // namespace

TEST(Dialog, PlacesControlsInDialogUnits) {
    SampleDialog d;
    const QFontMetrics fm(d.font());
    const QRect edit = d.ItemRect(101);
    const QRect ok = d.ItemRect(ID_OK);
    // Widths are in proportion to the units; heights follow the font.
    EXPECT_NEAR(edit.width(), ok.width() * 100.0 / 40, 2.0);
    // The edit is 12 units high and 8 vertical units make one font height, so 8/12 of its height
    // must match the font, give or take a pixel.
    EXPECT_NEAR(edit.height() * 8.0 / 12, fm.height(), 1.0);
    EXPECT_EQ(d.windowTitle(), "Hexlark: Sample");
}

TEST(Dialog, RoutesNotificationsAndAsksBeforeClosing) {
    SampleDialog d;
    d.SetItemText(101, "typed");
    // An assertion that stops the test, because the next line reads the first element.
    ASSERT_EQ(d.Heard.size(), 1u);
    EXPECT_EQ(d.Heard[0], std::make_pair(101, Notification::Changed));
    EXPECT_EQ(d.ItemText(101), "typed");
    d.show();
    d.ItemAs<QAbstractButton>(ID_OK)->click();
    EXPECT_TRUE(d.isVisible()); // CanClose said no
    d.Allow = true;
    d.ItemAs<QAbstractButton>(ID_OK)->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}
