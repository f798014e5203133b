/*
 * Holds the marks and the view of one file and paints them as a narrow column. The setters store
 * their data and ask for a repaint; paintEvent then fetches the row marks through Rows, which maps
 * the lists again when they are stale. A left click takes the opposite way, from a pixel row to an
 * offset sent out by Clicked.
 */
#include "view/OverviewStripView.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

OverviewStripView::OverviewStripView(QWidget* parent) : QWidget(parent) {
    setFixedWidth(Width);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Overview: click to go there"));
}

void OverviewStripView::SetMatches(std::vector<OffsetRun> runs) {
    Shown.Matches = std::move(runs);
    Changed();
}

void OverviewStripView::AddMatches(const std::vector<OffsetRun>& runs) {
    Shown.Matches.insert(Shown.Matches.end(), runs.begin(), runs.end());
    // If the rows are stale, the next Rows call maps the whole list, these runs included, so
    // marking them here would be wasted.
    if (!KindsStale)
        MarkStripRows(Kinds, runs, Size, StripMatch);
    update();
}

void OverviewStripView::SetDifferences(std::vector<OffsetRun> runs) {
    Shown.Differences = std::move(runs);
    Changed();
}

void OverviewStripView::RecordChanges(std::vector<OffsetRun> runs) {
    RecordRuns(Shown.Changes, std::move(runs));
    Changed();
}

void OverviewStripView::Changed() {
    KindsStale = true;
    update();
}

const std::vector<std::uint8_t>& OverviewStripView::Rows() const {
    // A resize does not set KindsStale, so a changed height is noticed here by the count of rows.
    if (KindsStale || Kinds.size() != static_cast<std::size_t>(std::max(height(), 0))) {
        Kinds = StripRows(Shown, Size, height());
        KindsStale = false;
    }
    return Kinds;
}

void OverviewStripView::SetView(Long size, Long from, Long to) {
    if (size == Size && from == ViewFrom && to == ViewTo)
        return;
    // A staleness already set must survive a call that changes the view alone; a new size moves
    // marks to other rows.
    KindsStale = KindsStale || size != Size;
    Size = size;
    ViewFrom = from;
    ViewTo = to;
    update();
}

void OverviewStripView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& p = palette();
    painter.fillRect(rect(), p.color(QPalette::Window));
    const int rows = height();
    if (Size <= 0 || rows <= 0)
        return;
    const OffsetRun view = StripViewRows(ViewFrom, ViewTo, Size, rows);
    painter.fillRect(0, static_cast<int>(view.From), Width, static_cast<int>(view.To - view.From + 1),
                     p.color(QPalette::Mid));
    // Three lanes, so that a row with a match, a difference and a change shows all three.
    const int lane = Width / 3;
    const QColor colours[] = {p.color(QPalette::Highlight), p.color(QPalette::Link),
                              p.color(QPalette::LinkVisited)};
    const std::vector<std::uint8_t>& kinds = Rows();
    for (int kind = 0; kind < 3; ++kind) {
        // The bits 1, 2 and 4 are those of StripKind, so colours must keep the same order: match,
        // difference, change.
        const std::uint8_t bit = static_cast<std::uint8_t>(1 << kind);
        for (int row = 0; row < rows;) {
            if (!(kinds[row] & bit)) {
                ++row;
                continue;
            }
            // Neighbouring marked rows are filled as one rectangle, not one by one.
            const int first = row;
            while (row < rows && (kinds[row] & bit))
                ++row;
            painter.fillRect(kind * lane, first, lane, row - first, colours[kind]);
        }
    }
}

void OverviewStripView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A press dragged or rounded outside the rows is clamped by StripOffsetAt; with an empty file
    // the offset is 0.
    emit Clicked(StripOffsetAt(event->position().toPoint().y(), Size, height()));
}
