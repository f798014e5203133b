#include "view/DumpWindow.h"

#include "core/CommandIds.h"
#include "core/File.h"
#include "core/OffsetMath.h"
#include "platform/EnabledLook.h"
#include "platform/Help.h"
#include "platform/ScreenCanvas.h"
#include "platform/ScreenFonts.h"
#include "view/DumpLayout.h"
#include "view/DumpPaint.h"
#include "view/FileMessages.h"
#include "view/OverviewStripView.h"
#include "view/ViewOptions.h"
#include "view/VisibleMatches.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <QWheelEvent>

namespace {

// One past the last offset the view shows, its rows past the end of the file included: held
// at the top of the offset range, which the last rows of the largest file pass.
Long ViewEnd(const DumpState& d) {
    return AddOrTop(d.TopOffset, Long{d.Rows} * d.BytesPerLine);
}

// How often a drag outside the client scrolls another line.
constexpr int DragScrollMs = 50;
} // namespace

DumpWindow::DumpWindow(const QString& title, ViewOptions& options, const ScreenFonts& fonts)
    : Opts(options), Faces(fonts) {
    setWindowTitle(title);
    setObjectName(QStringLiteral("Hexlark Child"));
    setAttribute(Qt::WA_DeleteOnClose);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    KeepEnabledLook(this);
    setFocusPolicy(Qt::StrongFocus);
    Dump.ViewFont = Opts.DefaultFont;
    SetEncoding(Opts.TextEncoding);
    connect(&Opts, &ViewOptions::Changed, this, [this] {
        // Switched off, the window keeps no bytes; switched on again, it starts afresh.
        if (!Opts.HighlightChanges) {
            Changes = ChangeTracker();
            ExpiryTimer->stop();
        }
        if (!Dump.FileReady)
            return;
        ApplyLayout();
        viewport()->update();
    });
    StripView = new OverviewStripView(this);
    StripView->hide();
    connect(StripView, &OverviewStripView::Clicked, this, [this](Long offset) {
        Apply(::ShowOffset(Dump, offset));
    });
    // The bar reports what the user did; only the window moves the thumb.
    QScrollBar* bar = verticalScrollBar();
    connect(bar, &QScrollBar::actionTriggered, this, &DumpWindow::OnScrollBarAction);
    connect(bar, &QScrollBar::sliderReleased, this, &DumpWindow::OnScrollBarReleased);
    bar->installEventFilter(this);
    DragTimer = new QTimer(this);
    DragTimer->setInterval(DragScrollMs);
    connect(DragTimer, &QTimer::timeout, this, &DumpWindow::DragStep);
    ExpiryTimer = new QTimer(this);
    ExpiryTimer->setSingleShot(true);
    // A coarse timer may fire early, and the paint would then find the byte still held.
    ExpiryTimer->setTimerType(Qt::PreciseTimer);
    connect(ExpiryTimer, &QTimer::timeout, viewport(), qOverload<>(&QWidget::update));
}

QMdiSubWindow* DumpWindow::SubWindow() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void DumpWindow::SetupWindow() {
    if (QMdiSubWindow* sub = SubWindow()) {
        sub->installEventFilter(this);
        KeepEnabledLook(sub); // its title bar and border
    }
    ShowEncoding();
    Dump.ScrollMax = 0;
    ShowScrollRange();
}

// The sub-window carries the frame around the dump; with Stay Tiled on, a window the
// user drags snaps back into the tiling. A wheel turned over the scroll bar moves the
// view as over the dump.
bool DumpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SubWindow() && event->type() == QEvent::Move)
        emit RetileWanted();
    if (watched == verticalScrollBar() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void DumpWindow::OpenFile(const std::string& path) {
    Dump.FixedDisk = IsFixedDisk(path);
    Dump.FileName = path;
    ReadOnlyFile file;
    bool cut = false;
    OpenAndSize(Dump.FileName, file, Dump.FileSize, &cut);
    file.Close();
    Dump.TopLine = Dump.TopOffset = 0;
    static_cast<DumpMark&>(Dump) = DumpMark{};
    PrintChoice = PrintMemory{};
    Dump.FileReady = true;
    ApplyLayout();
    viewport()->update();
    if (cut)
        ShowMeasuredPart(this, path);
}

bool DumpWindow::SetEncoding(const std::string& name) {
    std::unique_ptr<TextDecoder> decoder;
    if (!name.empty() && !(decoder = TextDecoder::Open(name)))
        return false;
    Decoding = std::move(decoder);
    ShowEncoding();
    viewport()->update();
    return true;
}

void DumpWindow::ShowEncoding() {
    // On the frame's title bar only: the window's own title names its file in messages.
    if (QMdiSubWindow* sub = SubWindow())
        sub->setWindowTitle(Decoding ? windowTitle() + QStringLiteral(" [") +
                                           QString::fromStdString(Decoding->Name()) + QLatin1Char(']')
                                     : windowTitle());
}

void DumpWindow::SetFont(int id) {
    if (id == Dump.ViewFont.MenuId)
        return;
    Dump.ViewFont = FontChoiceFor(id);
    ApplyLayout();
    viewport()->update();
}

namespace {

// What the viewport loses when the bar shows: the bar, and the gap some styles leave.
int ScrollBarAllowance(const QAbstractScrollArea* area) {
    const QStyle* style = area->style();
    int width = area->verticalScrollBar()->sizeHint().width();
    if (style->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, area))
        width += style->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, area);
    return width;
}

LayoutInput LayoutFor(const QWidget* viewport, const QAbstractScrollArea* window,
                      const ViewOptions& options) {
    LayoutInput in;
    in.ClientWidth = viewport->width();
    in.ClientHeight = viewport->height();
    in.ScrollBarWidth = ScrollBarAllowance(window);
    in.HexOffsets = options.HexOffsets;
    in.FillWindow = options.FillWindow;
    return in;
}

} // namespace

void DumpWindow::ApplyLayout() {
    PlaceStrip();
    MeasureFont(Dump, Faces.Metrics(Dump.ViewFont.Font));
    Layout(Dump, LayoutFor(viewport(), this, Opts));
    ShowScrollRange();
}

void DumpWindow::ShowScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    const QSignalBlocker quiet(bar);
    bar->setRange(Dump.ScrollMin, Dump.ScrollMax);
    bar->setValue(ThumbPosition(Dump));
    // A range of 0..0 hides the bar, as the whole file fits.
    setVerticalScrollBarPolicy(Dump.ScrollMax > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

std::vector<DumpWindow*> DumpWindow::Others() const {
    std::vector<DumpWindow*> others;
    const QMdiSubWindow* sub = SubWindow();
    if (!sub || !sub->mdiArea())
        return others;
    for (QMdiSubWindow* peer : sub->mdiArea()->subWindowList())
        if (auto* w = qobject_cast<DumpWindow*>(peer->widget()); w && w != this && !w->Closed)
            others.push_back(w);
    return others;
}

void DumpWindow::Move(const std::function<ScrollOutcome(OtherDumps)>& move) {
    const std::vector<DumpWindow*> others = Others();
    std::vector<DumpState*> states;
    for (DumpWindow* w : others)
        states.push_back(&w->Dump);
    const ScrollOutcome outcome = move(states);
    Apply(outcome.Self);
    for (std::size_t i = 0; i < others.size() && i < outcome.Others.size(); ++i)
        others[i]->Apply(outcome.Others[i]);
}

void DumpWindow::ScrollAction(ScrollMove move, int position) {
    Move([&](OtherDumps others) {
        return ::ScrollAction(Dump, move, position, Opts.Multi, others);
    });
}

void DumpWindow::SetMark(const DumpMark& mark) {
    static_cast<DumpMark&>(Dump) = mark;
}

void DumpWindow::ShowMark(bool follow) {
    Move([&](OtherDumps others) { return ::ShowMark(Dump, follow, Opts.Multi, others); });
    // A screen reader follows the mark as a selection; the text is painted again only
    // when one listens.
    if (!QAccessible::isActive())
        return;
    if (QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(this)->textInterface()) {
        int start = 0, end = 0;
        text->selection(0, &start, &end);
        QAccessibleTextSelectionEvent selected(this, start, end);
        QAccessible::updateAccessibility(&selected);
    }
}

void DumpWindow::SelectAll() {
    SetMark({0, Dump.FileSize, Dump.DiffResume});
    viewport()->update();
}

void DumpWindow::ShowMatches(std::shared_ptr<const MatchFinder> matches) {
    Matches = std::move(matches);
    viewport()->update();
}

void DumpWindow::Apply(const ScrollResult& result) {
    if (result.SetThumb) {
        QScrollBar* bar = verticalScrollBar();
        const QSignalBlocker quiet(bar);
        // While the user drags, the thumb stays under the mouse.
        if (!bar->isSliderDown() || result.RedrawThumb)
            bar->setSliderPosition(result.Thumb);
    }
    if (result.Invalidate) {
        viewport()->update();
        if (QAccessible::isActive()) {
            QAccessibleEvent moved(this, QAccessible::VisibleDataChanged);
            QAccessible::updateAccessibility(&moved);
        }
    }
}

void DumpWindow::OnScrollBarAction(int action) {
    QScrollBar* bar = verticalScrollBar();
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: ScrollAction(ScrollMove::LineUp); break;
    case QAbstractSlider::SliderSingleStepAdd: ScrollAction(ScrollMove::LineDown); break;
    case QAbstractSlider::SliderPageStepSub: ScrollAction(ScrollMove::PageUp); break;
    case QAbstractSlider::SliderPageStepAdd: ScrollAction(ScrollMove::PageDown); break;
    case QAbstractSlider::SliderToMinimum: ScrollAction(ScrollMove::Top); break;
    case QAbstractSlider::SliderToMaximum: ScrollAction(ScrollMove::Bottom); break;
    case QAbstractSlider::SliderMove:
        ScrollAction(ScrollMove::ThumbDragged, bar->sliderPosition());
        break;
    default: return;
    }
    // The bar applies its own idea of the position after this signal; keep the window's.
    bar->setSliderPosition(ThumbPosition(Dump));
}

void DumpWindow::OnScrollBarReleased() {
    ScrollAction(ScrollMove::ThumbReleased, verticalScrollBar()->sliderPosition());
    ScrollAction(ScrollMove::DragEnded);
}

namespace {

DumpKey KeyOf(int key) {
    switch (key) {
    case Qt::Key_Up: return DumpKey::Up;
    case Qt::Key_Down: return DumpKey::Down;
    case Qt::Key_PageUp: return DumpKey::PageUp;
    case Qt::Key_PageDown: return DumpKey::PageDown;
    case Qt::Key_Left: return DumpKey::Left;
    case Qt::Key_Right: return DumpKey::Right;
    default: return DumpKey::Other;
    }
}

} // namespace

void DumpWindow::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<ScrollMove> move = KeyScrollMove(KeyOf(event->key())))
        ScrollAction(*move);
    else
        emit KeyUnused(event->key(), event->modifiers());
    event->accept();
}

void DumpWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        MarkPress(*event);
        event->accept();
        return;
    }
    if (event->button() != Qt::RightButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    Help::ShowCurrent();
    event->accept(); // the client beneath must not answer it a second time
}

// A click marks a byte, or a line on the offset column; a click beside the bytes marks
// nothing, but a drag may start there.
void DumpWindow::MarkPress(const QMouseEvent& event) {
    if (!Dump.FileReady)
        return;
    const QPoint at = event.position().toPoint();
    const DumpHit hit = HitTest(Dump, at.x(), at.y());
    if (hit.Area == HitArea::None)
        return;
    const bool extend = event.modifiers() & Qt::ShiftModifier;
    Drag = {true, DragAnchor(Dump, hit, extend), at, false};
    if (hit.OnByte)
        MarkByMouse(ClickMark(Dump, hit, extend));
}

void DumpWindow::mouseMoveEvent(QMouseEvent* event) {
    if (Drag.Active && (event->buttons() & Qt::LeftButton))
        DragTo(event->position().toPoint());
    event->accept();
}

void DumpWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && Drag.Active) {
        DragTimer->stop();
        if (Drag.Deferred)
            viewport()->update();
        Drag = {};
    }
    event->accept();
}

// Outside the client above or below, the view scrolls at once and then on the timer,
// so holding the pointer still goes on marking.
void DumpWindow::DragTo(QPoint at) {
    const bool outside = DragScrollDirection(at.y(), viewport()->height()) != 0;
    const bool started = outside && !DragTimer->isActive();
    Drag.At = at;
    if (!outside)
        DragTimer->stop();
    else if (started)
        DragTimer->start();
    if (started)
        DragStep();
    else
        MarkByMouse(DragMark(Dump, Drag.Anchor, HitTest(Dump, at.x(), at.y())));
}

void DumpWindow::DragStep() {
    const ScrollResult result =
        DragScroll(Dump, DragScrollDirection(Drag.At.y(), viewport()->height()));
    Drag.Deferred = Drag.Deferred || (result.SetThumb && !Dump.FixedDisk);
    Apply(result);
    MarkByMouse(DragMark(Dump, Drag.Anchor, HitTest(Dump, Drag.At.x(), Drag.At.y())));
}

void DumpWindow::MarkByMouse(const DumpMark& mark) {
    if (mark.MarkOffset == Dump.MarkOffset && mark.MarkLength == Dump.MarkLength)
        return;
    SetMark(mark);
    if (!Drag.Deferred)
        viewport()->update();
    emit MarkChanged();
}

void DumpWindow::wheelEvent(QWheelEvent* event) {
    const int notches = TakeWheelNotches(PendingWheel, event->angleDelta().y());
    if (notches != 0)
        Move([&](OtherDumps others) { return WheelScroll(Dump, notches, Opts.Multi, others); });
    event->accept();
}

// The bar's value follows the window, never the other way: each move says itself
// whether the view repaints, so dragging on a slow drive reads nothing until the end.
void DumpWindow::scrollContentsBy(int, int) {}

void DumpWindow::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (!Dump.FileReady || isMinimized())
        return;
    emit RetileWanted();
    ApplyLayout();
    viewport()->update();
}

PaintRequest DumpWindow::RequestFor(int top, int bottom) const {
    PaintRequest request;
    request.PaintTop = top;
    request.PaintBottom = bottom;
    request.ClientBottom = viewport()->height();
    request.HexDigits = Opts.HexDigits.Digits;
    request.Metrics = Faces.Metrics(Dump.ViewFont.Font);
    request.Layout = LayoutFor(viewport(), this, Opts);
    request.Matches = Opts.HighlightMatches ? Matches.get() : nullptr;
    request.Decoder = Decoding.get();
    return request;
}

PaintedText DumpWindow::ShownText() const {
    PaintedText text(Faces);
    // A copy: a size change found here is the next real paint's to absorb.
    DumpState copy = Dump;
    if (PaintDump(copy, text, RequestFor(0, viewport()->height())) != PaintResult::Painted)
        return PaintedText(Faces);
    return text;
}

void DumpWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    ScreenCanvas canvas(painter, Faces, palette().color(QPalette::Text),
                        palette().color(QPalette::Base));
    // The selection colours: made to be read in every scheme, and unlike the mark's.
    canvas.SetChangeColours(palette().color(QPalette::HighlightedText),
                            palette().color(QPalette::Highlight));
    canvas.SetMatchColour(
        SoftHighlight(palette().color(QPalette::Highlight), palette().color(QPalette::Base)));
    PaintRequest request = RequestFor(event->rect().top(), event->rect().bottom() + 1);
    // Only what the screen shows feeds the tracker; reading the text for a screen reader
    // changes nothing.
    request.Changes = Opts.HighlightChanges ? &Changes : nullptr;
    // Taken before the paint reads the file: whether its growth is to be followed.
    const bool showedEnd = ShowsLastLine(Dump);
    const Long before = Dump.FileSize;
    const ChangeNote noted = Changes.Last();
    switch (PaintDump(Dump, canvas, request)) {
    case PaintResult::CannotAccess:
        // Not from inside the paint: the message box runs its own event loop.
        QTimer::singleShot(0, this, &DumpWindow::ReportInaccessible);
        break;
    case PaintResult::SizeChanged: AbsorbSizeChange(showedEnd, before); break;
    case PaintResult::Painted:
        if (Changes.Last() != noted) {
            RecordChanges();
            emit ChangeFound();
        }
        if (Opts.OverviewStrip)
            StripView->SetView(Dump.FileSize, Dump.TopOffset,
                               ViewEnd(Dump));
        emit Painted();
        break;
    case PaintResult::NotReady: break;
    }
    AwaitChangeExpiry();
}

void DumpWindow::AwaitChangeExpiry() {
    const auto expiry = Changes.NextExpiry();
    if (!expiry) {
        ExpiryTimer->stop();
        return;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(
        *expiry - std::chrono::steady_clock::now());
    ExpiryTimer->start(std::max<std::chrono::milliseconds>(wait, std::chrono::milliseconds(0)));
}

void DumpWindow::AbsorbSizeChange(bool showedEnd, Long before) {
    Dump.FileReady = false;
    ShowScrollRange();
    Dump.FileReady = true;
    if (Opts.FollowEnd)
        Move([&](OtherDumps others) {
            return FollowGrowth(Dump, showedEnd, before, Opts.Multi, others);
        });
    viewport()->update();
    emit ChangeFound();
}

void DumpWindow::ReportInaccessible() {
    ShowCannotAccess(this, Dump.FileName);
    if (QMdiSubWindow* sub = SubWindow())
        sub->close();
    else
        close();
}

void DumpWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (Closed)
        return;
    Closed = true;
    Dump.FileReady = false;
    emit Closing(this);
}

void DumpWindow::SetStripMatches(std::vector<OffsetRun> runs) {
    StripView->SetMatches(std::move(runs));
}

void DumpWindow::AddStripMatches(const std::vector<OffsetRun>& runs) {
    StripView->AddMatches(runs);
}

void DumpWindow::SetStripDifferences(std::vector<OffsetRun> runs) {
    StripView->SetDifferences(std::move(runs));
}

void DumpWindow::PlaceStrip() {
    const bool on = Opts.OverviewStrip;
    const int margin = on ? OverviewStripView::Width : 0;
    if (viewportMargins().right() != margin)
        setViewportMargins(0, 0, margin, 0);
    StripView->setVisible(on);
    if (!on)
        return;
    const QRect client = viewport()->geometry();
    StripView->setGeometry(client.right() + 1, client.top(), margin, client.height());
    StripView->SetView(Dump.FileSize, Dump.TopOffset,
                       ViewEnd(Dump));
}

void DumpWindow::RecordChanges() {
    const Long from = Dump.TopOffset;
    const Long to = ViewEnd(Dump);
    std::vector<OffsetRun> seen;
    for (OffsetRun r = Changes.ChangedRun(from, to); r.From < r.To; r = Changes.ChangedRun(r.To, to))
        seen.push_back(r);
    if (seen.empty())
        return;
    // Kept sorted and merged, so that a byte changing on every paint costs one run, and
    // capped, so that a file changing everywhere costs no more than its strip shows.
    StripView->RecordChanges(std::move(seen));
}
