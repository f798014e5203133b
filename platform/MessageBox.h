#pragma once
// Message boxes and the beep that precedes them. Tests replace the box through the
// seam, recording what would have been shown and giving the answer.

#include <QString>
#include <functional>

class QWidget;

enum MessageBoxFlags : unsigned {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_ICONHAND = 0x0010, // errors: the stop icon
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030, // warnings
    MB_ICONASTERISK = 0x0040,    // information, such as "not found"
};

enum MessageBoxResult : int { IDOK = 1, IDCANCEL = 2 };

int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags);
void MessageBeep(unsigned type);

struct MessageBoxSeam {
    // When set, called instead of showing a box; its result is the box's answer.
    std::function<int(QWidget* owner, const QString& text, const QString& caption, unsigned flags)>
        Show;
    // When set, called instead of sounding the beep.
    std::function<void(unsigned type)> Beep;
};
MessageBoxSeam& MessageBoxes();
