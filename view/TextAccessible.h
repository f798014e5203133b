#pragma once
// What screen readers find in the windows whose text is painted: the dump window and the
// File Information window expose the lines they show as read-only text, exactly as drawn
// (the dump's offsets, hexadecimal pairs and characters), with the cells drawn in inverse,
// the mark, as the selection.

#include "view/PaintedText.h"

#include <QAccessibleWidget>
#include <utility>
#include <vector>

class ScreenFonts;

class TextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // fonts are those the window paints with.
    TextAccessible(QWidget* widget, QAccessible::Role role, const ScreenFonts& fonts);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    // The text is read-only and the mark is the program's to set: these change nothing.
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    // The start of the selection, or of the text.
    int cursorPosition() const override;
    QString text(int startOffset, int endOffset) const override;
    using QAccessibleWidget::text;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    // The window's text painted again now, and the widget it is painted on.
    virtual PaintedText Paint() const = 0;
    virtual QWidget* Surface() const = 0;

private:
    // The painted text as characters of its font's set, the lines joined by line feeds.
    struct Shown {
        QString Text;
        std::vector<std::pair<int, int>> Selections; // start and end offsets
        std::vector<int> LineStarts;
        std::vector<int> Tops;
        int CellWidth = 1;
        int CellHeight = 1;
    };
    Shown Now() const;

    const ScreenFonts& Fonts;
};

// The dump window's accessibility, for Qt to ask for by class name; the File Information
// window installs its own.
void InstallAccessibility();
