#pragma once
// What the result windows of the frame (matches, differences) have in common: a tool window
// above the frame with a count, a Stop button and a list that fills while a scan in the
// background goes on. The list is polled while the scan runs; a row clicked, entered or
// moved to is chosen; F1 opens the window's help topic; closing the window ends its list.

#include <QWidget>
#include <functional>

class QAbstractItemModel;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class ResultListView;

class ResultWindow : public QWidget {
    Q_OBJECT
public:
    // The frame owns it; it stays above the frame and closes with it. The window takes
    // the model; its name is the window's title and the list's name for screen readers.
    ResultWindow(QWidget* frame, const QString& name, long helpTopic, QAbstractItemModel* rows);

    // Takes in what the scan has found since; the timer does this while it runs.
    virtual void Update() = 0;
    virtual bool Scanning() const = 0;
    // Ends the scan; what it found so far stays listed.
    virtual void Stop() = 0;
    // Does what choosing the row does to the dump windows.
    virtual void MarkRow(int row) = 0;
    ResultListView* List() const { return View; }

protected:
    // Ends the list and the scan behind it, as closing the window does.
    virtual void EndList() = 0;
    // A button after Stop, in the row of the count.
    void AddButton(QPushButton* button);
    // The width of a digit in the list's font, for its columns.
    int DigitWidth() const;
    // The size of the window, in digits of the list's font and rows of the list.
    void ResizeTo(int digits, int rows);
    // Polls the scan that has just begun.
    void Poll();
    // What a scan's thread calls as the scan ends, so that the window shows its end at once
    // rather than at the next poll.
    std::function<void()> EndNotice();
    // The end of every Update: the count shown, Stop enabled while the scan runs, the
    // polling stopped once it does not.
    void ShowCount(const QString& count);
    // The list ends and says why (its window has closed).
    void EndBecause(const QString& why);

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    long HelpTopic;
    QHBoxLayout* Top; // the count and the buttons
    QLabel* Count;
    ResultListView* View;
    QPushButton* StopButton;
    QTimer* Timer;
};
