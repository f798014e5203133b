// A small window of another program that drags files, for the checks under a real window
// manager: pressing the mouse in it starts a drag of the files named on its command line,
// as a file manager's would. It prints what the target did and ends once the target has
// taken the data (the drop itself ends first), with status 0 when the drop was taken, 1
// when it was refused.
//   hexlark_drag_source FILE...

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <cstdio>

namespace {

class DragSource : public QLabel {
public:
    explicit DragSource(QList<QUrl> urls) : Urls(std::move(urls)) {
        setWindowTitle(QStringLiteral("Hexlark drag source"));
        setText(QStringLiteral("Drag %1 file(s) from here").arg(Urls.size()));
        setAlignment(Qt::AlignCenter);
        setMinimumSize(220, 120);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setUrls(Urls);
        drag->setMimeData(mime);
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        std::printf("%s\n", done == Qt::IgnoreAction ? "refused"
                            : done == Qt::CopyAction ? "copied"
                                                     : "taken otherwise");
        std::fflush(stdout);
        // The target asks for the data after the drop; the drag goes once it has, or once
        // the window system has given up on it.
        const int status = done == Qt::IgnoreAction ? 1 : 0;
        connect(drag, &QObject::destroyed, [status] { QApplication::exit(status); });
        QTimer::singleShot(10000, [status] { QApplication::exit(status); });
    }

private:
    QList<QUrl> Urls;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (const QString& file : QApplication::arguments().mid(1))
        urls << QUrl::fromLocalFile(file);
    if (urls.isEmpty()) {
        std::fputs("usage: hexlark_drag_source FILE...\n", stderr);
        return 2;
    }
    DragSource source(urls);
    source.show();
    return QApplication::exec();
}
