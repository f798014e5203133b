#pragma once
// The look of the sub-windows' title bars, with one change: a title too long for its bar
// loses its start, not its end, so a path keeps its file name in tiled windows and in
// minimized ones.

#include <QProxyStyle>

class TitleBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Draws as base does; with none, as the application's style does. Takes base over.
    explicit TitleBarStyle(QStyle* base = nullptr);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
};
