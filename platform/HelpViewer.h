#pragma once
// The help viewer: a window that shows the topics of a help file by context number, the
// index of all topics, and the topic on using help, and closes when help is quit.

#include "platform/HelpEngine.h"
#include "platform/HelpFile.h"

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

class QPushButton;
class QTextBrowser;
class QUrl;

class HelpViewer : public QWidget, public HelpEngine {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    void ShowContext(const std::string& helpFile, long context) override;
    void ShowIndex(const std::string& helpFile) override;
    void ShowUsingHelp(const std::string& helpFile) override;
    void Quit() override;

    // The key of the page shown: a context number, "index" or "using".
    const std::string& CurrentKey() const { return Current; }
    QTextBrowser* Browser() const { return Text; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Open(const std::string& helpFile, std::string key);
    void Show(std::string key);
    void Navigate(std::string key);
    void Back();
    void FollowLink(const QUrl& url);
    void StayUsableOverModalDialog();

    HelpFile File;
    std::string Current;
    std::vector<std::string> History;
    QPointer<QWidget> TiedTo; // the modal dialog the viewer is transient for
    QTextBrowser* Text;
    QPushButton* BackButton;
};
