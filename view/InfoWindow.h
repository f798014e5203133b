#pragma once
// The File Information window of one dump window: name, size, last write and
// attributes, read from the file again on every paint.

#include <QWidget>

class DumpWindow;

class InfoWindow : public QWidget {
    Q_OBJECT
public:
    // The window is the dump window's child and goes with it.
    explicit InfoWindow(DumpWindow* dump);

    // Sizes the window for the name and centres it on the frame.
    void SetupWindow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    DumpWindow* Dump;
};
