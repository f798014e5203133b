/*
 * Copies each colour role's inactive brush over its disabled one in a copy of the palette, then
 * sets that on the widget.
 */
#include "platform/EnabledLook.h"

#include <QPalette>
#include <QWidget>

void KeepEnabledLook(QWidget* widget) {
    QPalette palette = widget->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        palette.setBrush(QPalette::Disabled, r, palette.brush(QPalette::Inactive, r));
    }
    widget->setPalette(palette);
}
