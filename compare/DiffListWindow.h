#pragma once
// The Differences window: a tool window of the frame that lists every difference between
// the files of two dump windows as a comparison in the background finds them, with their
// count and the share compared. A row chosen marks its run in both windows.

#include "core/File.h"
#include "widgets/ResultWindow.h"

#include <QMetaObject>
#include <QPointer>
#include <functional>
#include <memory>

class DiffListModel;
class DiffScan;
class DumpWindow;
struct DiffRun;
class ViewOptions;

class DiffListWindow : public ResultWindow {
    Q_OBJECT
public:
    // What a chosen row does to the two windows: the Differences command marks them.
    using Choose = std::function<void(DumpWindow& a, DumpWindow& b, const DiffRun& run)>;
    // The frame owns it; it stays above the frame and closes with it.
    DiffListWindow(QWidget* frame, const ViewOptions& options, Choose choose);
    ~DiffListWindow() override;

    // Compares the two windows' files from their beginnings, replacing the list.
    void Start(DumpWindow& a, DumpWindow& b);
    void Stop() override;
    void Update() override;
    bool Scanning() const override;
    void MarkRow(int row) override;
    QString CountText() const;
    DiffListModel* Rows() const { return Model; }

private:
    void EndList() override;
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
};
