#pragma once
// The window of one open file: a hexadecimal dump that re-reads the file on every paint.

#include "core/DumpState.h"
#include "encoding/TextDecoder.h"
#include "view/ChangeTracker.h"
#include "view/DumpPaint.h"
#include "view/DumpScroll.h"
#include "view/OverviewStrip.h"
#include "view/MouseMark.h"
#include "view/PaintedText.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class MatchFinder;
class OverviewStripView;
class QMdiSubWindow;
class QTimer;
class ScreenFonts;
class ViewOptions;

// The window reports what only its frame can act on through its signals; it knows
// nothing of the frame. Its peers for Multi-Scroll are the dump windows of its MDI area.
class DumpWindow : public QAbstractScrollArea {
    Q_OBJECT
public:
    // options and fonts are the frame's, which outlive the window.
    DumpWindow(const QString& title, ViewOptions& options, const ScreenFonts& fonts);

    const DumpState& State() const { return Dump; }
    ViewOptions& Options() const { return Opts; }
    const ScreenFonts& Fonts() const { return Faces; }

    // Runs once the window exists inside the frame's client.
    void SetupWindow();
    // Takes the file, sizes it and lays the window out; from then on it paints.
    void OpenFile(const std::string& path);
    void SetFont(int id);
    // The text encoding of the character column, by a name iconv knows; empty for the
    // font's own set. False, with nothing changed, for a name iconv does not know.
    bool SetEncoding(const std::string& name);
    // The window's decoder; null while it shows the font's own set. Shared, for an
    // operation that pumps messages, in which the window may close.
    const TextDecoder* Decoder() const { return Decoding.get(); }
    std::shared_ptr<const TextDecoder> SharedDecoder() const { return Decoding; }
    // Recomputes the geometry from the font, the size and the options, and shows it on
    // the scroll bar.
    void ApplyLayout();

    // Moves the view by a scroll move, passing the move on under Multi-Scroll.
    void ScrollAction(ScrollMove move, int position = 0);
    // Highlights a range, and where Next Difference goes on, for the next paint.
    void SetMark(const DumpMark& mark);
    // Centres the view on the marked range; with follow, Multi-Scroll moves the others.
    void ShowMark(bool follow);
    // Marks the whole file where the view stands.
    void SelectAll();

    // The lists the overview strip shows, as the frame's last Find All and List
    // Differences give them for this window's file; empty for none.
    void SetStripMatches(std::vector<OffsetRun> runs);
    void AddStripMatches(const std::vector<OffsetRun>& runs);
    void SetStripDifferences(std::vector<OffsetRun> runs);
    OverviewStripView* Strip() const { return StripView; }
    // The pattern of this window's last search, whose places in view are drawn while
    // Highlight All Matches is on.
    void ShowMatches(std::shared_ptr<const MatchFinder> matches);

    // The last paint that found changed bytes, while Highlight Changes is on.
    const ChangeNote& LastChange() const { return Changes.Last(); }

    // What the window shows now, painted again as text: its lines and its inverse cells,
    // for screen readers. It reads the file, as a paint does.
    PaintedText ShownText() const;

    // What the Print dialog remembers of this window's last Print.
    const PrintMemory& Printed() const { return PrintChoice; }
    void RememberPrint(const PrintMemory& choice) { PrintChoice = choice; }

    QMdiSubWindow* SubWindow() const;
    // Every other open dump window of the same MDI area.
    std::vector<DumpWindow*> Others() const;

signals:
    // A key the window does not use itself: the frame runs the command it stands for.
    void KeyUnused(int key, Qt::KeyboardModifiers modifiers);
    // The window was moved or resized: with Stay Tiled on, the tiling must be restored.
    void RetileWanted();
    // The window is closing; it paints no more.
    void Closing(DumpWindow* window);
    // The user marked bytes with the mouse: the menu items that need a mark follow.
    void MarkChanged();
    // The window has drawn its file as it is now.
    void Painted();
    // A paint found the file changed: at another size, or, while Highlight Changes is on,
    // in bytes it shows.
    void ChangeFound();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A paint of the rows from top to bottom (pixels) of the viewport.
    PaintRequest RequestFor(int top, int bottom) const;
    void ShowScrollRange();
    // The sub-window's title: the window's own, with the name of a chosen encoding.
    void ShowEncoding();
    void ReportInaccessible();
    void OnScrollBarAction(int action);
    void OnScrollBarReleased();
    // Runs a move of this window, given the other windows' states, and applies what it
    // asks of each window.
    void Move(const std::function<ScrollOutcome(OtherDumps)>& move);
    void Apply(const ScrollResult& result);
    // A paint found the file at another size: the scroll bar shows it, the view follows
    // the growth when asked to, and the window is drawn again.
    void AbsorbSizeChange(bool showedEnd, Long before);
    // Marking with the left button: the press, the pointer's moves while it is held, and
    // the steps of scrolling while it is outside the client above or below.
    void MarkPress(const QMouseEvent& event);
    void DragTo(QPoint at);
    void DragStep();
    void MarkByMouse(const DumpMark& mark);
    // After a paint: a timer for when its first changed byte stops being held, so the
    // highlight ends on time without Auto-Refresh; none while nothing is held.
    void AwaitChangeExpiry();
    // The strip beside the scroll bar while Overview Strip is on, the viewport narrowed for
    // it; hidden otherwise.
    void PlaceStrip();
    // Adds the bytes the last paint drew as changed to those seen since the window opened.
    void RecordChanges();

    ViewOptions& Opts;
    const ScreenFonts& Faces;
    std::shared_ptr<const TextDecoder> Decoding;
    DumpState Dump;
    PrintMemory PrintChoice;
    ChangeTracker Changes;
    bool Closed = false;
    int PendingWheel = 0;
    struct MouseDrag {
        bool Active = false;
        DumpHit Anchor;
        QPoint At;
        // The drag scrolled a file off a fixed disk: it is read again when the drag ends.
        bool Deferred = false;
    };
    MouseDrag Drag;
    QTimer* DragTimer;
    QTimer* ExpiryTimer;
    std::shared_ptr<const MatchFinder> Matches;
    OverviewStripView* StripView;
};
