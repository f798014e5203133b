#pragma once
// The overview strip's widget: it paints what view/OverviewStrip maps and reports a click
// as the offset of the row clicked. The dump window owns it, places it beside its scroll
// bar and hands it the lists and the view.

#include "core/Helpers.h"
#include "view/OverviewStrip.h"

#include <QWidget>

class OverviewStripView : public QWidget {
    Q_OBJECT
public:
    // Wide enough to hit, narrow enough to leave the dump its columns.
    static constexpr int Width = 12;

    explicit OverviewStripView(QWidget* parent);

    // What the strip shows of one kind; the lists are handed over, never copied.
    void SetMatches(std::vector<OffsetRun> runs);
    // Matches after those shown, as a list grows: only they are mapped to the rows.
    void AddMatches(const std::vector<OffsetRun>& runs);
    void SetDifferences(std::vector<OffsetRun> runs);
    // Adds changed bytes seen to the record of changes.
    void RecordChanges(std::vector<OffsetRun> runs);
    const StripMarks& Marks() const { return Shown; }
    // The file's size and the offsets in view, from .. to.
    void SetView(Long size, Long from, Long to);
    // The kinds marked on each pixel row, as painted.
    const std::vector<std::uint8_t>& Rows() const;

signals:
    void Clicked(Long offset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Changed();

    StripMarks Shown;
    // The rows of the marks, made again only when the marks, the size or the height change:
    // a repaint after a scroll then costs the rows, not the lists.
    mutable std::vector<std::uint8_t> Kinds;
    mutable bool KindsStale = true;
    Long Size = 0;
    Long ViewFrom = 0;
    Long ViewTo = 0;
};
