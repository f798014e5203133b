#include "inspect/InfoWindow.h"

#include "core/HelpContexts.h"
#include "inspect/InfoLines.h"
#include "platform/EnabledLook.h"
#include "platform/Help.h"
#include "platform/OuterGeometry.h"
#include "platform/ScreenCanvas.h"
#include "platform/ScreenFonts.h"
#include "view/DumpWindow.h"
#include "view/TextAccessible.h"
#include "view/ViewOptions.h"

#include <QAccessible>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

InfoMetrics Metrics(const ScreenFonts& fonts) {
    return MeasureInfo(fonts.Metrics(FontHandle::System));
}

// File names are UTF-8 on Linux; the system font draws its own character set, so
// characters it lacks show as "?".
std::string ForSystemFont(const std::string& utf8) {
    const CharSet& set = AnsiCharSet();
    std::string out;
    for (const char32_t c : QFile::decodeName(utf8.c_str()).toUcs4()) {
        const int b = set.FromUnicode(c);
        out += b > 0 ? static_cast<char>(b) : '?';
    }
    return out;
}

// Screen readers find the lines the window shows.
class InfoAccessible : public TextAccessible {
public:
    explicit InfoAccessible(InfoWindow* window)
        : TextAccessible(window, QAccessible::Window, window->Fonts()), Window(window) {}

protected:
    PaintedText Paint() const override { return Window->ShownText(); }
    QWidget* Surface() const override { return Window; }

private:
    InfoWindow* Window;
};

QAccessibleInterface* Accessible(const QString& className, QObject* object) {
    if (className == u"InfoWindow")
        if (auto* window = qobject_cast<InfoWindow*>(object))
            return new InfoAccessible(window);
    return nullptr;
}

} // namespace

void InfoWindow::Show(DumpWindow& dump) {
    InfoWindow* info = Of(dump);
    if (!info) {
        info = new InfoWindow(&dump);
        info->SetupWindow();
    }
    info->show();
    info->raise();
    // Its keys are its own: F1 is its help, Page Down does not move the dump behind it.
    info->activateWindow();
    info->setFocus();
}

InfoWindow* InfoWindow::Of(const DumpWindow& dump) {
    return dump.findChild<InfoWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

InfoWindow::InfoWindow(DumpWindow* dump) : QWidget(dump, Qt::Tool), Dump(dump) {
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(Accessible);
    setObjectName(QStringLiteral("Hexlark Info"));
    setWindowTitle(QStringLiteral("Hexlark: File Information"));
    setAttribute(Qt::WA_DeleteOnClose);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    KeepEnabledLook(this);
    setFocusPolicy(Qt::StrongFocus);
    // It tells when the dump window last saw a change.
    connect(dump, &DumpWindow::ChangeFound, this, qOverload<>(&QWidget::update));
}

const ScreenFonts& InfoWindow::Fonts() const {
    return Dump->Fonts();
}

void InfoWindow::SetupWindow() {
    // Centred on the program's main window, whichever holds the dump window.
    const QRect f = Dump->window()->frameGeometry();
    const PixelRect r = InfoWindowRect(Metrics(Fonts()), ForSystemFont(Dump->State().FileName),
                                       {f.x(), f.y(), f.width(), f.height()});
    SetOuterGeometry(this, QRect(r.X, r.Y, r.Width, r.Height));
}

void InfoWindow::paintEvent(QPaintEvent*) {
    FileStatus status;
    const DumpState& dump = Dump->State();
    switch (ReadInfo(dump.FileName, dump.FileSize, status)) {
    case InfoCheck::Close:
        // The dump window reports the file itself on its next paint.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    case InfoCheck::SizeChanged: Dump->viewport()->update(); return;
    case InfoCheck::Show: break;
    }
    QPainter painter(this);
    ScreenCanvas canvas(painter, Fonts(), palette().color(QPalette::Text),
                        palette().color(QPalette::Base));
    Draw(canvas, status);
}

void InfoWindow::Draw(Canvas& canvas, const FileStatus& status) const {
    canvas.SelectFont(FontHandle::System);
    const ViewOptions& options = Dump->Options();
    const std::vector<InfoText> texts = InfoLines(
        Metrics(Fonts()), ForSystemFont(Dump->State().FileName), status, options.HexDigits,
        options.Intl, options.HighlightChanges ? &Dump->LastChange() : nullptr);
    for (const InfoText& t : texts)
        canvas.TextOut(t.X, t.Y, t.Text);
}

PaintedText InfoWindow::ShownText() const {
    PaintedText text(Fonts());
    FileStatus status;
    if (ReadInfo(Dump->State().FileName, Dump->State().FileSize, status) == InfoCheck::Show)
        Draw(text, status);
    return text;
}

// Help here is always on this window, whatever else is going on.
void InfoWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1)
        Help::ShowTopic(HC_INFO);
    event->accept();
}

void InfoWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        Help::ShowTopic(HC_INFO);
    event->accept();
}
