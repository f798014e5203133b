#pragma once
// The File Information window of one dump window: name, size, last write and
// attributes, read from the file again on every paint.

#include "view/PaintedText.h"

#include <QWidget>

class DumpWindow;
class ScreenFonts;
struct FileStatus;

class InfoWindow : public QWidget {
    Q_OBJECT
public:
    // The window is the dump window's child and goes with it.
    explicit InfoWindow(DumpWindow* dump);

    // Opens the dump window's File Information window, or brings it to the top.
    static void Show(DumpWindow& dump);
    // The dump window's File Information window, if one is open.
    static InfoWindow* Of(const DumpWindow& dump);

    // Sizes the window for the name and centres it on the frame.
    void SetupWindow();
    // What the window shows now, drawn again as text, for screen readers. It reads the
    // file, as a paint does.
    PaintedText ShownText() const;
    // The dump window's fonts, which this window paints with too.
    const ScreenFonts& Fonts() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Draw(Canvas& canvas, const FileStatus& status) const;

    DumpWindow* Dump;
};
