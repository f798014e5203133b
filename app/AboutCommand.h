#pragma once
// Help > About Hexlark...: the box, modal over the frame. Help inside it is the index.

class QWidget;

class AboutCommand {
public:
    explicit AboutCommand(QWidget* frame) : Frame(frame) {}
    void Run();

private:
    QWidget* Frame;
};
