#pragma once
// The Matches window: a tool window of the frame that lists every match of a Find All in
// one dump window's file as a scan in the background finds them, with their count and the
// share of the file scanned. A row chosen marks its match in the dump window as Find does.

#include "core/File.h"
#include "core/Helpers.h"
#include "view/ChangeTracker.h"
#include "widgets/ResultWindow.h"

#include <QMetaObject>
#include <QPointer>
#include <memory>
#include <vector>

class DumpWindow;
class MatchListModel;
class MatchScan;
class PatternMatcher;
class QPushButton;
class TextDecoder;
class ViewOptions;

// What a Find All looks for: the same pattern, letter case and character set as Find.
struct FindAllRequest {
    std::vector<std::uint8_t> Pattern;
    bool MatchCase = true;
    bool IsAnsi = true;
    std::shared_ptr<const TextDecoder> Decoder; // the window's text encoding, if it has one
};

class MatchesWindow : public ResultWindow {
    Q_OBJECT
public:
    // The frame owns it; it stays above the frame and closes with it.
    MatchesWindow(QWidget* frame, const ViewOptions& options);
    ~MatchesWindow() override;

    // Scans the window's file, replacing the scan under way.
    void Start(DumpWindow& window, const FindAllRequest& request);
    void Stop() override;
    void Update() override;
    bool Scanning() const override;
    // The dump window whose matches are listed, while it is open.
    DumpWindow* Dump() const { return Window; }

    // Marks the match of a row in the dump window and brings it into view.
    void MarkRow(int row) override;
    // Every listed offset, one a line, as the offset column writes them.
    QString OffsetsText() const;
    QString CountText() const;
    // Each listed match from row `from` on as the run of bytes it covers, ascending.
    std::vector<OffsetRun> MatchRuns(int from = 0) const;
    // Which list the rows are: a new one with every scan begun or list ended, whose rows
    // then only grow.
    int Generation() const { return ListGeneration; }
    MatchListModel* Rows() const { return Model; }

signals:
    // A row's match was marked: the menus follow.
    void Marked();
    // The rows changed: more were found, or a new scan began.
    void Listed();

private:
    void EndList() override;
    // The scan of the same request again, after the file changed under the list; the rows
    // it finds that the last one did not are flagged for the hold time of changes.
    void Rescan();
    // A scan of the request from the start; flagNew flags the rows the last scan lacked.
    void Begin(bool flagNew);
    void FileMayHaveChanged();
    void WindowClosing();

    const ViewOptions& Options;
    QPointer<DumpWindow> Window;
    QMetaObject::Connection Closing, Painted, Changed;
    FindAllRequest Request;
    FileStamp Stamp; // the file as the last scan began
    std::shared_ptr<const PatternMatcher> Matcher;
    std::unique_ptr<MatchScan> Scan;
    MatchListModel* Model;
    QPushButton* CopyButton;
    int RowsListed = -1; // as Listed last reported them
    int ListGeneration = 0;
};
