#include "widgets/AbortDialog.h"

#include "platform/Help.h"
#include "platform/OuterGeometry.h"
#include "platform/ScreenFonts.h"
#include "view/ViewOptions.h"
#include "widgets/AbortDialogTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

namespace {

// A block takes microseconds; redrawing for each would cost more than the search. The
// figures are kept per block and reach the screen at the display's pace.
constexpr int FrameMs = 16;
// Going through the event loop costs a few microseconds, as much as scanning a block, so
// waiting events are let through at most once a millisecond, counted from the moment the
// dialog is up; no one notices the wait. An operation over within that millisecond lets
// nothing through, so the frame is not repainted in its disabled look only to be repainted
// again.
constexpr qint64 PumpNs = 1'000'000;

} // namespace

AbortDialog::AbortDialog(QWidget* frame, const ViewOptions& options)
    : Dialog(frame, AbortDialogTemplate()), HexNumbers(options.HexOffsets),
      HexDigits(options.HexDigits.Digits), Frame(frame) {
    // A caption without a close box or system menu: Cancel is the way out. A window
    // manager that offers to close it anyway gets the same as Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    PlaceBar();
    Item(ID_ABORTNUMBER)->setFont(FixedPitchFont());
    PresentLater.setSingleShot(true);
    connect(&PresentLater, &QTimer::timeout, this, &AbortDialog::Present);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &AbortDialog::KeepKeys);
}

void AbortDialog::PlaceBar() {
    const QFontMetrics fm(font());
    const int h = fm.height();
    const int w = fm.averageCharWidth();
    const int top = 7 * h / 2;
    BarWidth = 25 * w;
    const int left = (rect().left() + rect().right() - static_cast<int>(BarWidth)) / 2;
    Bar = QRect(QPoint(left, top), QPoint(left + static_cast<int>(BarWidth), top + 5 * h / 4));
}

AbortDialog::~AbortDialog() {
    // However the operation ended, the frame is usable again.
    if (Running)
        End();
}

void AbortDialog::Begin(std::string_view caption, std::string_view label) {
    CancelWanted = false;
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    // The table's width holds the shorter captions; the window manager cuts a longer one.
    WidenTo(TitleBarWidth(windowTitle()));
    PlaceBar();
    SetLabel(label);
    Running = true;
    Pending = false;
    SincePresent.invalidate();
    show();
    if (Frame) {
        FrameFocus = Frame->focusWidget();
        Frame->setEnabled(false);
    }
    // Disabling the frame disables every window it owns; this one must stay usable.
    setEnabled(true);
    activateWindow();
    setFocus();
    SincePump.start();
}

void AbortDialog::SetLabel(std::string_view label) {
    SetItemText(ID_ABORTLABEL,
                QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())));
}

void AbortDialog::ShowProgress(Long position, Long total, bool forward) {
    Latest = ProgressFor(position, total, forward, BarWidth);
    LatestForward = forward;
    LatestNumber = ProgressNumber(position, HexNumbers, HexDigits);
    Pending = true;
    if (!SincePresent.isValid() || SincePresent.elapsed() >= FrameMs)
        Present();
    else if (!PresentLater.isActive())
        PresentLater.start(FrameMs - static_cast<int>(SincePresent.elapsed()));
}

void AbortDialog::Present() {
    if (!Pending || !Running)
        return;
    Pending = false;
    SincePresent.start();
    SetItemText(ID_ABORTNUMBER, QString::fromLatin1(LatestNumber));
    Drawn = Latest;
    DrawnForward = LatestForward;
    update(Bar.adjusted(0, 0, 1, 1));
}

bool AbortDialog::PumpMessages() {
    // Once the user has asked to stop, nothing more is dispatched: the operation ends at
    // once and tears the dialog down.
    if (!CancelWanted && SincePump.nsecsElapsed() >= PumpNs) {
        QApplication::processEvents(QEventLoop::AllEvents);
        SincePump.start();
    }
    return CancelWanted;
}

void AbortDialog::End() {
    if (!Running)
        return;
    Running = false;
    PresentLater.stop();
    if (Frame) {
        Frame->setEnabled(true);
        Frame->activateWindow();
        // The focus goes back into the frame where it was, so that keys such as F3 reach
        // the dump window again.
        if (FrameFocus && FrameFocus->window() == Frame && FrameFocus->isVisible())
            FrameFocus->setFocus();
        else
            Frame->setFocus();
    }
    // Hidden only once the frame has the focus: a window manager that sees the focused
    // window go first gives the focus to another one, such as the help window opened
    // with F1 during the search, and may then refuse the frame's request for it.
    hide();
}

void AbortDialog::KeepKeys(QWindow* focused) {
    if (!Running || !focused || focused == windowHandle())
        return;
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == focused && !top->isEnabled()) {
            activateWindow();
            return;
        }
}

void AbortDialog::Cancel() {
    CancelWanted = true;
}

// Every command of the dialog, whichever button or key gives it, only asks to stop; the
// operation takes the dialog down when it next looks.
void AbortDialog::Notify(int id, Notification what) {
    if (what == Notification::Clicked && id == ID_CANCEL)
        Cancel();
}

void AbortDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Cancel();
        event->accept();
        return;
    case Qt::Key_F1:
        // Help on what is going on: the operation's own topic.
        Help::ShowCurrent();
        event->accept();
        return;
    default: Dialog::keyPressEvent(event);
    }
}

// A right click anywhere in the dialog asks for help too, as in every dialog; Cancel
// leaves other buttons than the left one to the dialog.
void AbortDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        Help::ShowCurrent();
        event->accept();
        return;
    }
    Dialog::mousePressEvent(event);
}

void AbortDialog::closeEvent(QCloseEvent* event) {
    Cancel();
    event->ignore();
}

void AbortDialog::accept() {
    Cancel();
}

void AbortDialog::reject() {
    Cancel();
}

namespace {

QColor Legible(const QPalette& pal, QColor ground) {
    const auto contrast = [ground](QColor c) {
        return ContrastRatio(c.rgb() & 0xFFFFFF, ground.rgb() & 0xFFFFFF);
    };
    const QColor text = pal.color(QPalette::Text), selected = pal.color(QPalette::HighlightedText);
    return contrast(text) >= contrast(selected) ? text : selected;
}

} // namespace

void AbortDialog::paintEvent(QPaintEvent* event) {
    Dialog::paintEvent(event);
    if (SincePresent.isValid() == false)
        return;
    QPainter p(this);
    const QPalette& pal = palette();
    p.setPen(pal.color(QPalette::WindowText));
    p.setBrush(Qt::NoBrush);
    p.drawRect(Bar.adjusted(0, 0, -1, -1));
    // The part already covered is filled, the part still to go left plain, in either
    // direction.
    const int inner = Bar.left() + 1;
    const int split = Bar.left() + static_cast<int>(std::min(Drawn.BarLength, BarWidth));
    const QRect before(QPoint(inner, Bar.top() + 1), QPoint(split - 1, Bar.bottom() - 1));
    const QRect after(QPoint(split, Bar.top() + 1), QPoint(Bar.right() - 1, Bar.bottom() - 1));
    const QColor covered = pal.color(QPalette::Highlight);
    const QColor toGo = pal.color(QPalette::Base);
    const std::pair<QRect, QColor> parts[] = {{before, DrawnForward ? covered : toGo},
                                              {after, DrawnForward ? toGo : covered}};
    // Over each part the figure is in whichever of the palette's two text colours reads
    // better on it, light scheme or dark.
    const QRect text(Bar.left(), Bar.top() + 2, Bar.width(), Bar.height());
    const QString figure = QStringLiteral("%1%").arg(Drawn.Percent);
    for (const auto& [part, ground] : parts) {
        p.setClipRect(part);
        p.fillRect(part, ground);
        p.setPen(Legible(pal, ground));
        p.drawText(text, Qt::AlignHCenter | Qt::AlignTop, figure);
    }
}
