#pragma once
// The Structure window: the tree of what the active dump window's file holds, read by a
// Kaitai Struct format. It follows the active window, marks a field's bytes there when
// the field is clicked, selects the field of a mark made there, and parses again in the
// background when a repaint finds the file changed.

#include "core/DumpState.h"
#include "structure/StructureParse.h"

#include <QMetaObject>
#include <QPointer>
#include <QHash>
#include <QWidget>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

class DumpWindow;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QTreeView;
class StructureModel;
class ViewOptions;

class StructureWindow : public QWidget {
    Q_OBJECT
public:
    // The frame owns it; it stays above the frame and closes with it. options are the
    // frame's: the offsets' radix, Highlight Changes and the folders the user added.
    StructureWindow(QWidget* frame, ViewOptions& options);
    ~StructureWindow() override;

    // Shows this window's file from now on; null while no window is open.
    void Follow(DumpWindow* window);
    // Reads the followed file with this format from now on, while the window is open.
    void OpenFormat(const QString& path);
    // Adds a folder to look for formats in, kept in the options.
    void AddFolder(const QString& folder);

    QTreeView* View() const { return Tree; }
    StructureModel* Model() const { return Items; }
    QComboBox* Formats() const { return FormatBox; }
    // What the line under the tree says: the format chosen, a failure, a parse under way.
    QString Status() const;
    // No parse is running or waiting.
    bool Idle() const { return !Running && !Again; }

signals:
    // The user added a format folder: the options hold it, the profile is to keep it.
    void FoldersChanged();
    // A parse's tree is shown.
    void Shown();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Worker {
        std::thread Thread;
        std::atomic<bool> Cancel{false};
        QPointer<DumpWindow> For;
    };
    // Starts a parse of the followed file, or asks for one after the running one.
    void Parse();
    void Finished(std::shared_ptr<kaitai::StructureResult> result);
    // The first part of a file's tree, shown while the whole is read.
    void ShowFirstPart(std::shared_ptr<kaitai::StructureResult> result);
    // Frees a tree no longer shown and joins a worker that has ended, on another thread.
    void LetGo(std::shared_ptr<kaitai::StructureResult> old, std::thread ended = {});
    void FitColumns();
    void Show(std::shared_ptr<kaitai::StructureResult> result);
    void FillFormats();
    void Chosen(int row);
    std::vector<std::string> Folders() const;
    // A repaint of the followed window: its mark and its file.
    void Repainted();
    void MarkField(const QModelIndex& index);
    // What the rows scrolled into view need: the next page of an array whose "Load the
    // next" row is among them, and room for their names.
    void RowsInView();
    void SelectAt(Long offset);
    void GoTo(Long offset, Long length);
    void ShowMenu(const QPoint& at);
    void ApplyOffsets();
    void ExpireHighlights();

    ViewOptions& Opts;
    QComboBox* FormatBox;
    QPushButton* OpenButton;
    QPushButton* FolderButton;
    QTreeView* Tree;
    StructureModel* Items;
    QLabel* State;
    QTimer* HighlightTimer;

    QPointer<DumpWindow> Dump;
    QMetaObject::Connection Repaints, Changes;
    // Each dump window's own format, while it is open; none: chosen from the folders.
    QHash<DumpWindow*, QString> Choice;
    std::shared_ptr<const kaitai::FormatList> Loaded;
    std::shared_ptr<kaitai::StructureResult> Current;
    std::unique_ptr<Worker> Running;
    // The fields drawn as changed, by their paths, and until when.
    std::map<std::string, std::chrono::steady_clock::time_point> Held;
    bool Again = false;
    // The tree shown is a first part; the whole is being read.
    bool Partial = false;
    // Opened rows are being opened again after a parse.
    bool Restoring = false;
    // Lets go of the tree shown before, which for a large file takes longer than a frame.
    std::thread Releasing;
    bool InViewPending = false;
    // The mark the window made itself, and the last one it saw in the dump.
    DumpMark OwnMark{-1, -1, 0};
    DumpMark SeenMark{-1, -1, 0};
};
