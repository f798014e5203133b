#include "app/AboutDialog.h"

#include "app/AboutDialogTable.h"
#include "platform/WindowTimer.h"
#include "resources/IconPupils.h"
#include "resources/Icons.h"

#include <QPainter>

namespace {

// Where the picture's top-left corner sits in the box.
constexpr QPoint IconAt(20, 14);
constexpr unsigned TickMilliseconds = 1000;

void PaintSquares(QPainter& p, const std::array<PupilSquare, 2>& squares, unsigned rgb) {
    for (const PupilSquare& s : squares)
        p.fillRect(s.X, s.Y, PupilSize, PupilSize, QColor::fromRgb(rgb));
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : Dialog(parent, AboutDialogTemplate()), Icon(IconPicture(IconId::GlancingLeft)),
      Timer(new WindowTimer(this)) {
    connect(Timer, &WindowTimer::Tick, this, &AboutDialog::TimerTick);
    // Without a free timer the box simply does not animate.
    Timer->Set(TickMilliseconds);
}

AboutDialog::~AboutDialog() {
    Timer->Kill();
}

bool AboutDialog::TimerRunning() const {
    return Timer->IsActive();
}

QImage AboutDialog::Picture() const {
    QImage picture = Icon.convertToFormat(QImage::Format_ARGB32);
    if (EyesRight) {
        QPainter p(&picture);
        PaintSquares(p, PupilsLookingLeft, EyeWhiteRgb);
        PaintSquares(p, PupilsLookingRight, PupilRgb);
    }
    return picture;
}

void AboutDialog::TimerTick() {
    EyesRight = LookRight;
    LookRight = !LookRight;
    InTick = true;
    repaint(QRect(IconAt, Icon.size()));
    InTick = false;
}

void AboutDialog::paintEvent(QPaintEvent* event) {
    Dialog::paintEvent(event);
    // Whatever uncovered the box, the cycle starts again with the eyes looking left.
    if (!InTick) {
        EyesRight = false;
        LookRight = true;
    }
    QPainter p(this);
    // Whole device pixels: on a high-DPI screen each pixel of the picture stays square.
    DrawPicture(p, QRect(IconAt, Icon.size()), Picture());
}
