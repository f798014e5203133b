#include "structure/StructureWindow.h"

#include "core/HelpContexts.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "structure/FormatFolders.h"
#include "structure/StructureModel.h"
#include "view/ChangeTracker.h"
#include "view/DumpWindow.h"
#include "view/ViewOptions.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <map>

using namespace kaitai;

namespace {

// A parse in the background may take this long before it stops, saying so in the tree.
constexpr double ParseSeconds = 60;
// A file shown anew shows first the part of its tree a parse of this many nodes reads, in
// a few milliseconds, while the whole is read: the first level of a large file is there at
// once rather than when its parse ends.
constexpr std::size_t FirstPartNodes = 20'000;
// An instance is evaluated on this thread as its row is made: it may take this long and
// make this many nodes before its row says it was stopped.
constexpr CallBudget RowBudget{0.1, 1'000'000};

// The folders the user added, as the options keep them: one per line.
std::vector<std::string> SplitFolders(const std::string& text) {
    std::vector<std::string> folders;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (end > at)
            folders.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return folders;
}

// Every row made, parents before their rows.
void EachRow(const QAbstractItemModel& m, const QModelIndex& parent, const std::function<void(const QModelIndex&)>& f) {
    for (int r = 0; r < m.rowCount(parent); ++r) {
        const QModelIndex row = m.index(r, 0, parent);
        f(row);
        EachRow(m, row, f);
    }
}

} // namespace

StructureWindow::StructureWindow(QWidget* frame, ViewOptions& options)
    : QWidget(frame, Qt::Tool), Opts(options) {
    setObjectName(QStringLiteral("Hexlark Structure"));
    setWindowTitle(QStringLiteral("Structure"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Format:"), this);
    FormatBox = new QComboBox(this);
    FormatBox->setAccessibleName(QStringLiteral("Format"));
    FormatBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(FormatBox);
    OpenButton = new QPushButton(QStringLiteral("&Open Format..."), this);
    FolderButton = new QPushButton(QStringLiteral("Add F&older..."), this);
    top->addWidget(label);
    top->addWidget(FormatBox, 1);
    top->addWidget(OpenButton);
    top->addWidget(FolderButton);
    layout->addLayout(top);
    Tree = new QTreeView(this);
    Tree->setAccessibleName(QStringLiteral("Structure"));
    Tree->setUniformRowHeights(true);
    Tree->setAllColumnsShowFocus(true);
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    Items = new StructureModel(this);
    Tree->setModel(Items);
    Tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    // Columns fit the rows in view: measuring a thousand rows for each would hold the
    // thread longer than a frame.
    Tree->header()->setResizeContentsPrecision(0);
    layout->addWidget(Tree, 1);
    State = new QLabel(this);
    State->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(State);
    HighlightTimer = new QTimer(this);
    HighlightTimer->setSingleShot(true);
    connect(HighlightTimer, &QTimer::timeout, this, &StructureWindow::ExpireHighlights);

    connect(FormatBox, &QComboBox::activated, this, &StructureWindow::Chosen);
    connect(OpenButton, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Format"), {},
                                                          QStringLiteral("Kaitai Struct formats (*.ksy);;All files (*)"));
        if (!path.isEmpty())
            OpenFormat(path);
    });
    connect(FolderButton, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Add Format Folder"));
        if (!folder.isEmpty())
            AddFolder(folder);
    });
    // The names and values of the rows opened stay readable.
    connect(Tree, &QTreeView::expanded, this, [this] {
        if (!Restoring)
            FitColumns();
    });
    // A row that loads more loads as soon as it comes into view, once each time it does:
    // its next page pushes it out of view again, so scrolling reads an array page by page.
    auto inViewLater = [this] {
        if (InViewPending)
            return;
        InViewPending = true;
        QTimer::singleShot(0, this, &StructureWindow::RowsInView);
    };
    connect(Tree->verticalScrollBar(), &QScrollBar::valueChanged, this, inViewLater);
    connect(Tree->verticalScrollBar(), &QScrollBar::rangeChanged, this, inViewLater);
    connect(Tree, &QTreeView::clicked, this, &StructureWindow::MarkField);
    connect(Tree, &QTreeView::activated, this, &StructureWindow::MarkField);
    connect(Tree, &QWidget::customContextMenuRequested, this, &StructureWindow::ShowMenu);
    connect(&Opts, &ViewOptions::Changed, this, &StructureWindow::ApplyOffsets);
    resize(600, 480);
}

StructureWindow::~StructureWindow() {
    if (Running) {
        Running->Cancel = true;
        Running->Thread.join();
    }
    if (Releasing.joinable())
        Releasing.join();
}

std::vector<std::string> StructureWindow::Folders() const {
    return FormatFolders(SplitFolders(Opts.FormatFolders));
}

void StructureWindow::Follow(DumpWindow* window) {
    if (window == Dump && window)
        return;
    disconnect(Repaints);
    disconnect(Changes);
    Dump = window;
    // The mark the window has now is selected when its tree is first shown; from then on
    // only a mark made afterwards moves the selection, whenever the repaint that shows it comes.
    OwnMark = {-1, -1, 0};
    SeenMark = window ? DumpMark(window->State()) : DumpMark{-1, -1, 0};
    if (window) {
        Repaints = connect(window, &DumpWindow::Painted, this, &StructureWindow::Repainted);
        Changes = connect(window, &DumpWindow::ChangeFound, this, &StructureWindow::Parse);
        if (!Choice.contains(window))
            connect(window, &QObject::destroyed, this, [this, window] { Choice.remove(window); });
    }
    Items->SetTree(nullptr, {});
    Current.reset();
    ApplyOffsets();
    Parse();
}

void StructureWindow::OpenFormat(const QString& path) {
    if (!Dump)
        return;
    Choice[Dump] = path;
    Parse();
}

void StructureWindow::AddFolder(const QString& folder) {
    std::vector<std::string> folders = SplitFolders(Opts.FormatFolders);
    if (std::find(folders.begin(), folders.end(), folder.toStdString()) == folders.end()) {
        if (!Opts.FormatFolders.empty())
            Opts.FormatFolders += '\n';
        Opts.FormatFolders += folder.toStdString();
        emit FoldersChanged();
    }
    Loaded.reset();
    Parse();
}

void StructureWindow::Chosen(int row) {
    if (!Dump || row < 0)
        return;
    Choice[Dump] = FormatBox->itemData(row).toString();
    Parse();
}

void StructureWindow::Parse() {
    if (Running) {
        Running->Cancel = true;
        Again = true;
        return;
    }
    if (!Dump || !Dump->State().FileReady) {
        State->setText(Dump ? QString() : QStringLiteral("No file is open."));
        return;
    }
    StructureRequest request;
    request.File = Dump->State().FileName;
    request.FormatPath = Choice.value(Dump).toStdString();
    request.Folders = Folders();
    request.Formats = Loaded;
    request.Limits.MaxSeconds = ParseSeconds;
    Running = std::make_unique<Worker>();
    Running->For = Dump;
    request.Limits.Cancel = &Running->Cancel;
    State->setText(QStringLiteral("Reading the file..."));
    const bool firstPart = !Current;
    // The parse never holds this thread: its results come back as queued calls.
    Running->Thread = std::thread([this, request, firstPart] {
        StructureRequest whole = request;
        if (firstPart) {
            StructureRequest part = request;
            part.Limits.MaxNodes = FirstPartNodes;
            auto first = std::make_shared<StructureResult>(RunStructure(part));
            // A tree the budget did not stop is the whole one, and a failure is the answer.
            const bool cut = first->Parse && !first->Parse->Stopped().empty() && !request.Limits.Cancel->load();
            if (!cut) {
                QMetaObject::invokeMethod(this, [this, first] { Finished(first); }, Qt::QueuedConnection);
                return;
            }
            QMetaObject::invokeMethod(this, [this, first] { ShowFirstPart(first); }, Qt::QueuedConnection);
            whole.Formats = first->Formats;
        }
        auto result = std::make_shared<StructureResult>(RunStructure(whole));
        QMetaObject::invokeMethod(this, [this, result] { Finished(result); }, Qt::QueuedConnection);
    });
}

void StructureWindow::ShowFirstPart(std::shared_ptr<StructureResult> result) {
    if (!Running || Running->Cancel || Running->For != Dump)
        return;
    Show(std::move(result));
    Partial = true;
    State->setText(QStringLiteral("Reading the file..."));
}

void StructureWindow::Finished(std::shared_ptr<StructureResult> result) {
    // The worker may not have returned yet; waiting for it here could hold this thread for
    // as long as the scheduler or the memory it frees keeps it, so it is joined elsewhere.
    std::thread ended = std::move(Running->Thread);
    const bool cancelled = Running->Cancel;
    const bool current = Running->For == Dump;
    Running.reset();
    if (!cancelled && current)
        Show(std::move(result));
    LetGo(nullptr, std::move(ended));
    if (Again) {
        Again = false;
        Parse();
    }
}

void StructureWindow::Show(std::shared_ptr<StructureResult> result) {
    if (result->Formats != Loaded) {
        Loaded = result->Formats;
        FillFormats();
    }
    if (!result->Format && !result->FormatError.Reason.empty()) {
        const LoadError& e = result->FormatError;
        Choice.remove(Dump);
        QString where = QStringLiteral("File: %1").arg(QString::fromStdString(e.File));
        if (e.Line > 0)
            where += QStringLiteral("\nLine %1, column %2").arg(e.Line).arg(e.Column);
        const QString reason = QString::fromStdString(e.Key.empty() ? e.Reason : e.Key + ": " + e.Reason);
        State->setText(QStringLiteral("The format could not be loaded."));
        ShowError(this, QStringLiteral("The format could not be loaded.\n\n%1\nReason: %2").arg(where, reason),
                  QStringLiteral("Hexlark: Structure Format Error"));
        Parse();
        return;
    }
    // What the user had open and selected, and what the rows said, by their paths.
    std::vector<std::string> opened;
    std::map<std::string, QString> before;
    std::string selected;
    // A first part is no older state of the file: what the whole adds is no change.
    const bool highlight = Opts.HighlightChanges && Items->GetTree() && !Partial;
    Partial = false;
    if (const kaitai::Tree* old = Items->GetTree()) {
        EachRow(*Items, {}, [&](const QModelIndex& row) {
            const NodeId id = Items->NodeAt(row);
            if (!IsNode(id))
                return;
            // A path only where it is kept: the rows of an opened array are thousands.
            const bool expanded = Tree->isExpanded(row);
            if (!expanded && !highlight)
                return;
            const std::string path = old->Path(id);
            if (expanded)
                opened.push_back(path);
            if (highlight)
                before[path] = Items->data(row.siblingAtColumn(StructureColumn::Value)).toString();
        });
        if (const NodeId id = Items->NodeAt(Tree->currentIndex()); IsNode(id))
            selected = old->Path(id);
    }
    std::shared_ptr<StructureResult> keep = Current;
    Current = result;
    if (!result->Parse) {
        Items->SetTree(nullptr, {});
        State->setText(QString::fromStdString(result->Failure));
        emit Shown();
        return;
    }
    Items->SetTree(&result->Parse->GetTree(), [result](NodeId object, std::size_t index) {
        const NodeId id = result->Parse->Instance(object, index, RowBudget);
        result->Source->Release();
        return id;
    });
    // The columns are fitted once, after every row is open again.
    Restoring = true;
    for (const std::string& path : opened)
        if (const QModelIndex row = Items->IndexOfPath(path); row.isValid())
            Tree->expand(row);
    Restoring = false;
    if (!selected.empty()) {
        if (const QModelIndex row = Items->IndexOfPath(selected); row.isValid())
            Tree->setCurrentIndex(row);
    } else if (!keep && Dump) {
        SelectAt(Dump->State().MarkOffset);
    }
    if (highlight) {
        std::vector<NodeId> changed;
        const kaitai::Tree& now = result->Parse->GetTree();
        EachRow(*Items, {}, [&](const QModelIndex& row) {
            const NodeId id = Items->NodeAt(row);
            if (!IsNode(id))
                return;
            const auto it = before.find(now.Path(id));
            if (it != before.end() && it->second != Items->data(row.siblingAtColumn(StructureColumn::Value)).toString())
                changed.push_back(id);
        });
        const auto until = std::chrono::steady_clock::now() + ChangeHold;
        for (NodeId id : changed)
            Held[now.Path(id)] = until;
    }
    // A change stays drawn for its hold through the parses that follow it.
    const auto at = std::chrono::steady_clock::now();
    std::erase_if(Held, [at](const auto& held) { return held.second <= at; });
    for (const auto& [path, until] : Held)
        if (const NodeId id = Items->NodeAt(Items->IndexOfPath(path)); IsNode(id))
            Items->HighlightUntil({id}, until);
    ExpireHighlights();
    for (int i = 0; i < FormatBox->count(); ++i)
        if (FormatBox->itemData(i).toString().toStdString() == result->Format->Path)
            FormatBox->setCurrentIndex(i);
    if (FormatBox->currentIndex() < 0 || FormatBox->currentData().toString().toStdString() != result->Format->Path) {
        FormatBox->addItem(QString::fromStdString(FormatName(*result->Format)), QString::fromStdString(result->Format->Path));
        FormatBox->setCurrentIndex(FormatBox->count() - 1);
    }
    QString status = QStringLiteral("%1, %2").arg(
        QString::fromStdString(FormatName(*result->Format)),
        Choice.contains(Dump) ? QStringLiteral("chosen by you")
                              : result->ByContents ? QStringLiteral("chosen by the file's contents")
                                                   : QStringLiteral("chosen by the file's extension"));
    if (result->Parse->Errors() > 0)
        status += QStringLiteral("; the file breaks the format in %1 places").arg(result->Parse->Errors());
    if (!result->Parse->Stopped().empty())
        status += QStringLiteral("; ") + QString::fromStdString(result->Parse->Stopped());
    State->setText(status);
    FitColumns();
    LetGo(std::move(keep));
    emit Shown();
}

void StructureWindow::FitColumns() {
    for (int c = StructureColumn::Name; c < StructureColumn::Count; ++c)
        Tree->resizeColumnToContents(c);
}

void StructureWindow::LetGo(std::shared_ptr<StructureResult> old, std::thread ended) {
    if (!old && !ended.joinable())
        return;
    // Each one waits for the one before, so that only the last is left to join.
    Releasing = std::thread([gone = std::move(old), ended = std::move(ended), before = std::move(Releasing)]() mutable {
        if (before.joinable())
            before.join();
        if (ended.joinable())
            ended.join();
        gone.reset();
    });
}

void StructureWindow::FillFormats() {
    const QString chosen = FormatBox->currentData().toString();
    FormatBox->clear();
    for (const auto& f : *Loaded)
        FormatBox->addItem(QString::fromStdString(FormatName(*f)), QString::fromStdString(f->Path));
    FormatBox->setCurrentIndex(FormatBox->findData(chosen));
}

QString StructureWindow::Status() const {
    return State->text();
}

void StructureWindow::Repainted() {
    if (!Dump)
        return;
    const DumpState& s = Dump->State();
    if (s.MarkOffset != SeenMark.MarkOffset || s.MarkLength != SeenMark.MarkLength) {
        SeenMark = s;
        if (s.MarkOffset != OwnMark.MarkOffset || s.MarkLength != OwnMark.MarkLength)
            SelectAt(s.MarkOffset);
    }
    // A window is followed as it opens, before its file is read: its first parse waits
    // for a paint that finds the file there.
    if (!Running && s.FileReady && (!Current || StampOf(s.FileName) != Current->Stamp))
        Parse();
}

void StructureWindow::SelectAt(Long offset) {
    const kaitai::Tree* t = Items->GetTree();
    if (!t)
        return;
    const QModelIndex row = Items->IndexOf(t->InnermostAt(offset));
    if (!row.isValid())
        return;
    for (QModelIndex p = row.parent(); p.isValid(); p = p.parent())
        Tree->expand(p);
    Tree->setCurrentIndex(row);
    Tree->scrollTo(row);
}

void StructureWindow::RowsInView() {
    InViewPending = false;
    // The names scrolled into view are read whole ("[12345]" below "[9]"): the column
    // widens for them, and never narrows under the user's scrolling.
    const int names = static_cast<const QAbstractItemView*>(Tree)->sizeHintForColumn(StructureColumn::Name);
    if (names > Tree->columnWidth(StructureColumn::Name))
        Tree->setColumnWidth(StructureColumn::Name, names);
    const QRect area = Tree->viewport()->rect();
    for (QModelIndex row = Tree->indexAt(QPoint(0, 0)); row.isValid(); row = Tree->indexBelow(row)) {
        if (Tree->visualRect(row).top() > area.bottom())
            return;
        if (Items->IsMoreRow(row)) {
            Items->LoadMore(row.siblingAtColumn(0));
            return;
        }
    }
}

void StructureWindow::MarkField(const QModelIndex& index) {
    if (Items->IsMoreRow(index)) {
        Items->LoadMore(index.siblingAtColumn(0));
        return;
    }
    const NodeId id = Items->NodeAt(index);
    if (!IsNode(id) || (*Items->GetTree())[id].Kind == NodeKind::Value)
        return;
    const Node& n = (*Items->GetTree())[id];
    GoTo(n.Start, n.Size);
}

void StructureWindow::GoTo(Long offset, Long length) {
    if (!Dump)
        return;
    DumpMark mark = Dump->State();
    mark.MarkOffset = offset;
    mark.MarkLength = length;
    OwnMark = mark;
    Dump->SetMark(mark);
    Dump->ShowMark(true);
    emit Dump->MarkChanged();
}

void StructureWindow::ShowMenu(const QPoint& at) {
    const QModelIndex index = Tree->indexAt(at);
    const NodeId id = Items->NodeAt(index);
    if (!IsNode(id))
        return;
    const kaitai::Tree& t = *Items->GetTree();
    const Node n = t[id];
    QMenu menu(this);
    menu.addAction(QStringLiteral("Copy &Value"), this, [this, index] {
        QApplication::clipboard()->setText(Items->data(index.siblingAtColumn(StructureColumn::Value)).toString());
    });
    menu.addAction(QStringLiteral("Copy &Path"), this, [&t, id] {
        QApplication::clipboard()->setText(QString::fromStdString(t.Path(id)));
    });
    if (n.Kind != NodeKind::Value) {
        menu.addAction(QStringLiteral("Go To &Start"), this, [this, n] { GoTo(n.Start, n.Size > 0 ? 1 : 0); });
        menu.addAction(QStringLiteral("Go To &End"), this,
                       [this, n] { GoTo(n.Size > 0 ? n.Start + n.Size - 1 : n.Start, n.Size > 0 ? 1 : 0); });
    }
    menu.exec(Tree->viewport()->mapToGlobal(at));
}

void StructureWindow::ApplyOffsets() {
    Items->SetOffsets(Opts.HexOffsets, Dump ? Dump->State().OffsetDigits : 8, Opts.HexDigits.Digits);
    Tree->viewport()->update();
}

void StructureWindow::ExpireHighlights() {
    const auto next = Items->ExpireHighlights(std::chrono::steady_clock::now());
    Tree->viewport()->update();
    if (next)
        HighlightTimer->start(std::max<std::chrono::milliseconds>(
            std::chrono::ceil<std::chrono::milliseconds>(*next - std::chrono::steady_clock::now()),
            std::chrono::milliseconds(0)));
}

void StructureWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1)
        Help::ShowTopic(HC_STRUCTURE);
    event->accept();
}
