#pragma once
// The progress dialog of every long operation (search, comparison, printing): what is
// being done, where it has got to, a bar with the percentage, and Cancel. It is the
// window side of ProgressReporter: an operation makes one on the stack and passes it to
// its engine.

#include "core/Helpers.h"
#include "core/ProgressReporter.h"
#include "platform/Dialog.h"
#include "widgets/ProgressFigures.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRect>
#include <QTimer>

class QWindow;

class ViewOptions;

class AbortDialog : public Dialog, public ProgressReporter {
    Q_OBJECT
public:
    // The frame is disabled while the dialog runs. Numbers show in the radix and digits
    // of options, which outlive the dialog.
    AbortDialog(QWidget* frame, const ViewOptions& options);
    ~AbortDialog() override;

    void Begin(std::string_view caption, std::string_view label) override;
    void SetLabel(std::string_view label) override;
    void ShowProgress(Long position, Long total, bool forward) override;
    // Dispatches the waiting events; true once the user asked to stop.
    bool PumpMessages() override;
    // The dialog goes; the frame is enabled and gets the focus.
    void End() override;

    // Asks the operation to stop: Cancel and the dialog's other ways out do, and so does
    // the frame when it is closed meanwhile. The operation stops when it next pumps.
    void Cancel();
    // Whether stopping was asked since Begin.
    bool Cancelled() const { return CancelWanted; }

    // The number shows as hexadecimal digits when set, in decimal otherwise. It follows
    // the Hex Offsets option unless the operation counts something else (pages).
    bool HexNumbers;

    // What the last ShowProgress computed, and the bar it is drawn in.
    const ProgressFigures& Figures() const { return Latest; }
    bool Forward() const { return LatestForward; }
    QRect BarRect() const { return Bar; }

protected:
    void Notify(int id, Notification what) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void accept() override;
    void reject() override;

private:
    // The bar lies centred between the number and Cancel, sized from the font.
    void PlaceBar();
    // Puts the latest figures on the screen, at most once per display frame.
    void Present();
    // A window that the operation keeps disabled has come to the front (a click on the
    // frame's title, say): the keys come back here, where Esc and Enter stop.
    void KeepKeys(QWindow* focused);

    const char* HexDigits;
    QPointer<QWidget> Frame;
    QPointer<QWidget> FrameFocus; // where the focus was in the frame
    QRect Bar;
    Long BarWidth = 0;
    ProgressFigures Latest;
    bool LatestForward = true;
    std::string LatestNumber;
    ProgressFigures Drawn;
    bool DrawnForward = true;
    bool Pending = false;
    bool Running = false;
    bool CancelWanted = false;
    QElapsedTimer SincePresent;
    QElapsedTimer SincePump;
    QTimer PresentLater;
};
