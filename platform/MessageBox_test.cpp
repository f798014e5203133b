/*
 * Runs each way of showing a message from one table of cases, first with the box replaced by a
 * recorder, then with the real box, and finally checks the real box's width. The fixture counts
 * beeps instead of sounding them. A real box blocks its caller, so those tests queue a zero timer
 * before opening it; the timer fires inside the box's own event loop, inspects the box and presses
 * a button.
 */
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Shower = std::function<bool()>;

// One call that shows a message, with what the recorder (kind, beeps) and the real box (icon,
// buttons, beeps) must then see.
struct KindCase {
    const char* name;
    Shower show;
    MessageKind kind;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    bool beeps;
};

// The tags would vanish from view if the box took the text for markup, hence the check of its text
// format.
const QString Text = QStringLiteral("A <b>text</b>");
const QString Caption = QStringLiteral("Hexlark: Test");

std::vector<KindCase> Cases() {
    // Adapts a function without an answer to one that returns true, the answer expected of a box
    // with only OK. ShowError has a fourth parameter, and a default argument does not change a
    // function's type, so it needs a lambda of its own to fit this pointer.
    const auto shows = [](void (*show)(QWidget*, const QString&, const QString&)) {
        return [show] {
            show(nullptr, Text, Caption);
            return true;
        };
    };
    return {
        {"error", shows([](QWidget* o, const QString& t, const QString& c) { ShowError(o, t, c); }),
         MessageKind::Error, QMessageBox::Critical, QMessageBox::Ok, true},
        {"silent error",
         [] {
             ShowError(nullptr, Text, Caption, Sound::Silent);
             return true;
         },
         MessageKind::Error, QMessageBox::Critical, QMessageBox::Ok, false},
        {"warning", shows(ShowWarning), MessageKind::Warning, QMessageBox::Warning, QMessageBox::Ok,
         true},
        {"info", shows(ShowInfo), MessageKind::Info, QMessageBox::Information, QMessageBox::Ok,
         true},
        {"question", [] { return AskOkCancel(nullptr, Text, Caption); }, MessageKind::OkCancel,
         QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel, false},
    };
}

class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override {
        // Show stays unset here, so a test that does not set it gets the real box.
        MessageBoxes().Beep = [this] {
            ++Beeps;
        };
    }
    // The beep function holds a pointer to this fixture, so the seam must be emptied before the
    // fixture goes.
    void TearDown() override { MessageBoxes() = {}; }

    int Beeps = 0;
};

} // namespace

TEST_F(MessageBoxTest, EachKindIsRecordedWithItsBeepAndAnswer) {
    for (const KindCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        for (const bool answer : {true, false}) {
            Beeps = 0;
            std::vector<ShownMessage> shown;
            MessageBoxes().Show = [&](QWidget*, const ShownMessage& message) {
                shown.push_back(message);
                return answer;
            };
            const bool got = c.show();
            // Stops the test here if nothing was recorded, since the lines below read the first
            // element.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].Text, Text);
            EXPECT_EQ(shown[0].Caption, Caption);
            EXPECT_EQ(shown[0].Kind, c.kind);
            EXPECT_EQ(shown[0].Beeped, c.beeps);
            EXPECT_EQ(Beeps, c.beeps ? 1 : 0);
            // Only the question passes the answer on; the others have only OK.
            EXPECT_EQ(got, c.kind == MessageKind::OkCancel ? answer : true);
        }
    }
}

TEST_F(MessageBoxTest, TheRealBoxShowsTheIconButtonsAndPlainText) {
    for (const KindCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        for (const QMessageBox::StandardButton press : {QMessageBox::Ok, QMessageBox::Cancel}) {
            // Presses only buttons the box has: the four cases with OK alone open one box each and
            // the question opens two, six in all.
            if (!(c.buttons & press))
                continue;
            Beeps = 0;
            // A failed ASSERT inside the lambda leaves only the lambda, so this flag tells the
            // test itself whether the box was found and looked at.
            bool seen = false;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                seen = true;
                EXPECT_EQ(box->windowTitle(), Caption);
                EXPECT_EQ(box->text(), Text);
                EXPECT_EQ(box->textFormat(), Qt::PlainText);
                EXPECT_EQ(box->icon(), c.icon);
                EXPECT_EQ(box->standardButtons(), c.buttons);
                // The click closes the box, which lets the blocked call to show below return.
                box->button(press)->click();
            });
            const bool got = c.show();
            EXPECT_TRUE(seen);
            EXPECT_EQ(got, press == QMessageBox::Ok);
            EXPECT_EQ(Beeps, c.beeps ? 1 : 0);
        }
    }
}

// The window manager draws the caption in the bold title font beside the icon and three
// buttons of about a font height each, and cuts what does not fit: the box is wide enough
// for the whole caption, but never wider than the screen.
TEST_F(MessageBoxTest, TheRealBoxIsWideEnoughForItsCaption) {
    // The needed width is worked out here afresh rather than taken from TitleBarWidth, so a change
    // to that function shows up as a failure.
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    const QFontMetrics fm(title);
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    const QString longName = QStringLiteral("Hexlark: a-rather-long-file-name-of-a-capture-"
                                            "taken-on-the-second-day.bin Open Error");
    // With 400 wide letters this is the caption meant to reach the screen's limit.
    const QString longer = "Hexlark: " + QString(400, QLatin1Char('w')) + " Open Error";
    for (const QString& caption : {Caption, longName, longer}) {
        SCOPED_TRACE(caption.toStdString());
        int width = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Read while the box is open, after its show event has had the chance to widen it.
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        // The text is kept short so that the caption, not the text, decides the width.
        ShowInfo(nullptr, QStringLiteral("Short."), caption);
        // For a caption needing 900 pixels on a screen 800 wide, both bounds come to 800, so the
        // box must fill the width exactly.
        EXPECT_GE(width, std::min(fm.horizontalAdvance(caption) + 5 * fm.height(), screenWidth));
        EXPECT_LE(width, screenWidth);
    }
}
