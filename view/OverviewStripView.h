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

    void SetMarks(StripMarks marks);
    const StripMarks& Marks() const { return Shown; }
    // The file's size and the offsets in view, from .. to.
    void SetView(Long size, Long from, Long to);
    // The kinds marked on each pixel row, as painted.
    std::vector<std::uint8_t> Rows() const { return StripRows(Shown, Size, height()); }

signals:
    void Clicked(Long offset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    StripMarks Shown;
    Long Size = 0;
    Long ViewFrom = 0;
    Long ViewTo = 0;
};
