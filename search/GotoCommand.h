#pragma once
// Go To in a dump window: asks for an offset, marks that byte and centres the view on it.

class DumpWindow;
class QWidget;

class GotoCommand {
public:
    explicit GotoCommand(QWidget* frame);
    void Run(DumpWindow& window);

private:
    QWidget* Frame;
};
