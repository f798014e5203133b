#include "platform/TitleBarStyle.h"

#include <QPainter>
#include <QStyleOptionTitleBar>

namespace {

// Styles cut the label a little short of its box; a text this much shorter they leave.
constexpr int LabelMargin = 16;

} // namespace

TitleBarStyle::TitleBarStyle(QStyle* base) : QProxyStyle(base) {}

void TitleBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
    if (control != CC_TitleBar || !bar || !widget || widget->windowTitle().isEmpty()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The window has cut its title at the right already; start again from the whole.
    QStyleOptionTitleBar left(*bar);
    const int width = subControlRect(CC_TitleBar, bar, SC_TitleBarLabel, widget).width();
    left.text = painter->fontMetrics().elidedText(widget->windowTitle(), Qt::ElideLeft,
                                                  width - LabelMargin);
    QProxyStyle::drawComplexControl(control, &left, painter, widget);
}
