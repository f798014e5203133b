#include "platform/HelpViewer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle("Hexlark Help");
    // Help open at exit must not keep the program running once the frame is gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(640, 560);

    auto* index = new QPushButton("&Index", this);
    BackButton = new QPushButton("&Back", this);
    auto* usingHelp = new QPushButton("&Using Help", this);
    for (QPushButton* b : {index, BackButton, usingHelp})
        b->setAutoDefault(false);
    Text = new QTextBrowser(this);
    Text->setOpenLinks(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(index);
    buttons->addWidget(BackButton);
    buttons->addWidget(usingHelp);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Text);

    connect(index, &QPushButton::clicked, this,
            [this] { Navigate(std::string(HelpFile::IndexKey)); });
    connect(BackButton, &QPushButton::clicked, this, [this] { Back(); });
    connect(usingHelp, &QPushButton::clicked, this,
            [this] { Navigate(std::string(HelpFile::UsingKey)); });
    connect(Text, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { FollowLink(url); });
    BackButton->setEnabled(false);
}

void HelpViewer::ShowContext(const std::string& helpFile, long context) {
    Open(helpFile, HelpContextKey(context));
}

void HelpViewer::ShowIndex(const std::string& helpFile) {
    Open(helpFile, std::string(HelpFile::IndexKey));
}

void HelpViewer::ShowUsingHelp(const std::string& helpFile) {
    Open(helpFile, std::string(HelpFile::UsingKey));
}

void HelpViewer::Quit() {
    close();
    History.clear();
    BackButton->setEnabled(false);
}

// F1 inside help asks how to use help.
void HelpViewer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier)
        Navigate(std::string(HelpFile::UsingKey));
    else
        QWidget::keyPressEvent(event);
}

// Every request reads the file again, so a help file installed or changed while the
// program runs is seen at once.
void HelpViewer::Open(const std::string& helpFile, std::string key) {
    File = HelpFile::Load(helpFile);
    Navigate(std::move(key));
    StayUsableOverModalDialog();
    show();
    raise();
    activateWindow();
}

void HelpViewer::Show(std::string key) {
    Current = std::move(key);
    setWindowTitle(QString::fromStdString("Hexlark Help - " + File.Title(Current)));
    Text->setHtml(QString::fromStdString(File.Page(Current)));
    BackButton->setEnabled(!History.empty());
}

void HelpViewer::Navigate(std::string key) {
    if (!Current.empty() && isVisible() && key != Current)
        History.push_back(Current);
    Show(std::move(key));
}

void HelpViewer::Back() {
    if (History.empty())
        return;
    std::string key = std::move(History.back());
    History.pop_back();
    Show(std::move(key));
}

void HelpViewer::FollowLink(const QUrl& url) {
    if (url.scheme().toStdString() == HelpFile::LinkScheme)
        Navigate(url.path().toStdString());
}

// Help asked for from inside a modal dialog must be readable while the dialog stays open.
// A modal dialog blocks every other window except those the dialog on top of the modal
// stack is transient parent of, so the viewer is made transient for that dialog.
void HelpViewer::StayUsableOverModalDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    QWindow* wanted = modal ? modal->windowHandle() : nullptr;
    if (!windowHandle())
        create();
    if (windowHandle()->transientParent() == wanted)
        return;
    if (TiedTo)
        TiedTo->removeEventFilter(this);
    TiedTo = modal;
    if (modal)
        modal->installEventFilter(this);
    // Whether a window is blocked is decided when it is shown.
    hide();
    windowHandle()->setTransientParent(wanted);
}

// When the dialog closes, help stays usable over the dialog below it, if any. That is
// decided once the dialog has left the modal stack.
bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched == TiedTo) {
        QTimer::singleShot(0, this, [this] {
            if (!isVisible())
                return;
            StayUsableOverModalDialog();
            show();
        });
    }
    return QWidget::eventFilter(watched, event);
}
