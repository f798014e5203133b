#pragma once
// The options the dump windows read, in one object the frame owns and hands to the
// windows and commands that need them. The frame's option commands change them; the
// windows hear Changed and lay out and repaint their lines.

#include "core/IntlSettings.h"
#include "view/OptionValues.h"

#include <QObject>

class ViewOptions : public QObject, public OptionValues {
    Q_OBJECT
public:
    // The date and time formats of the user's locale, read by the frame at start; not
    // kept in the profile.
    IntlSettings Intl;

signals:
    // An option that changes how the lines of a dump are laid out or drawn.
    void Changed();
};
