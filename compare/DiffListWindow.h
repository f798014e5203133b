#pragma once
// The Differences window: a tool window of the frame that lists every difference between
// the files of two dump windows as a comparison in the background finds them, with their
// count and the share compared. A row chosen marks its run in both windows.

#include "core/File.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class DiffListModel;
class DiffScan;
class DumpWindow;
struct DiffRun;
class QLabel;
class QPushButton;
class ResultListView;
class QTimer;
class ViewOptions;

class DiffListWindow : public QWidget {
    Q_OBJECT
public:
    // What a chosen row does to the two windows: the Differences command marks them.
    using Choose = std::function<void(DumpWindow& a, DumpWindow& b, const DiffRun& run)>;
    // The frame owns it; it stays above the frame and closes with it.
    DiffListWindow(QWidget* frame, const ViewOptions& options, Choose choose);
    ~DiffListWindow() override;

    // Compares the two windows' files from their beginnings, replacing the list.
    void Start(DumpWindow& a, DumpWindow& b);
    void Stop();
    // Takes in what the comparison has found since; the timer does this while it runs.
    void Update();
    bool Scanning() const;
    void MarkRow(int row);
    QString CountText() const;
    ResultListView* List() const { return View; }
    DiffListModel* Rows() const { return Model; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The comparison again; flagNew flags the runs the last one did not find.
    void Begin(bool flagNew);
    void FileMayHaveChanged();
    void WindowClosing();
    void Watch(DumpWindow& window);

    const ViewOptions& Options;
    Choose OnChoose;
    QPointer<DumpWindow> WindowA, WindowB;
    std::vector<QMetaObject::Connection> Watching;
    FileStamp StampA, StampB; // the files as the last comparison began
    std::unique_ptr<DiffScan> Scan;
    DiffListModel* Model;
    QLabel* Count;
    ResultListView* View;
    QPushButton* StopButton;
    QTimer* Poll;
};
