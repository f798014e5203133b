#pragma once
// The window of one open file: a hexadecimal dump that re-reads the file on every paint.

#include "view/DumpScroll.h"
#include "view/DumpState.h"

#include <QAbstractScrollArea>
#include <QString>
#include <functional>
#include <vector>

class InfoWindow;
class QMdiSubWindow;

class DumpWindow : public QAbstractScrollArea, public DumpState {
    Q_OBJECT
public:
    explicit DumpWindow(const QString& title);
    // Closes the window's File Information window while this window is still whole.
    ~DumpWindow() override;

    // Runs once the window exists inside the frame's client.
    void SetupWindow();
    // Takes the file, sizes it and lays the window out; from then on it paints.
    void OpenFile(const std::string& path);
    // Menu commands for one file; false for those the frame handles.
    bool Command(int id);
    void Activate(bool active);
    void SetFont(int id);
    // Recomputes the geometry from the font, the size and the options, and shows it on
    // the scroll bar.
    void ApplyLayout();

    // Moves the view by a scroll code, passing the move on under Multi-Scroll.
    void ScrollAction(int code, int position = 0);
    // Centres the view on the marked range; with follow, Multi-Scroll moves the others.
    void ShowMark(bool follow);

    QMdiSubWindow* SubWindow() const;

    // The window's File Information window, if one is open.
    InfoWindow* InfoWin = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowInfo();
    void ShowScrollRange();
    void ReportInaccessible();
    void OnScrollBarAction(int action);
    void OnScrollBarReleased();
    // Every other dump window, for Multi-Scroll.
    std::vector<DumpWindow*> Others() const;
    // Runs a move of this window, given the other windows' states, and applies what it
    // asks of each window.
    void Move(const std::function<ScrollOutcome(OtherDumps)>& move);
    void Apply(const ScrollResult& result);

    bool Closed = false;
    int PendingWheel = 0;
};
