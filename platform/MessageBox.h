#pragma once
// Message boxes and the beep that precedes them. Errors, warnings and reports beep before
// their box; the question the user asked for does not. Tests replace the box through the
// seam, recording what would have been shown and giving the answer.

#include <QString>
#include <functional>

class QWidget;

enum class MessageKind {
    Error,    // the stop icon
    Warning,  // the exclamation icon
    Info,     // the information icon, as for "not found"
    OkCancel, // a question with OK and Cancel, no icon
};

// Whether an error beeps before its box; one error is shown without.
enum class Sound { Beep, Silent };

void ShowError(QWidget* owner, const QString& text, const QString& caption,
               Sound sound = Sound::Beep);
void ShowWarning(QWidget* owner, const QString& text, const QString& caption);
void ShowInfo(QWidget* owner, const QString& text, const QString& caption);
// Whether the user chose OK.
bool AskOkCancel(QWidget* owner, const QString& text, const QString& caption);
// The beep alone, for input refused without a message.
void Beep();

struct ShownMessage {
    QString Text;
    QString Caption;
    MessageKind Kind;
    bool Beeped; // a beep came just before it
};

struct MessageBoxSeam {
    // When set, called instead of showing a box; its result is the box's answer (true: OK).
    std::function<bool(QWidget* owner, const ShownMessage& message)> Show;
    // When set, called instead of sounding the beep.
    std::function<void()> Beep;
};
MessageBoxSeam& MessageBoxes();
