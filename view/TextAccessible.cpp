/*
 * Answers a screen reader's text queries by painting the window into a cell grid and turning that
 * into one string. Now() does the conversion, and the text, selection, cursor and geometry queries
 * go through it, so nothing is kept between calls and an offset holds only while the window shows
 * the same thing. Offsets count UTF-16 units, one to a cell plus one for the line feed between
 * lines, which lets column arithmetic serve both selections and pixels. DumpAccessible supplies
 * the paint and its surface, and Factory creates it when Qt asks.
 */
#include "view/TextAccessible.h"

#include "platform/ScreenFonts.h"
#include "view/DumpWindow.h"

#include <QAccessible>
#include <algorithm>

TextAccessible::TextAccessible(QWidget* widget, QAccessible::Role role, const ScreenFonts& fonts)
    : QAccessibleWidget(widget, role), Fonts(fonts) {}

void* TextAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast matters: the text interface is a second base at its own address, which a void
    // pointer made straight from this would miss.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

TextAccessible::Shown TextAccessible::Now() const {
    const PaintedText painted = Paint();
    const ScreenFont& font = Fonts.Get(painted.LastFont());
    Shown shown;
    // At least 1, because offsetAtPoint() divides by the width.
    shown.CellWidth = std::max(font.Metrics.MaxCharWidth, 1);
    shown.CellHeight = std::max(font.Metrics.Height, 1);
    shown.Tops = painted.Tops();
    // Each byte as the canvas draws it: the character of the font's set for that code.
    // A decoded character stands in its lead cell, its continuation cells as blanks; one
    // beyond the first plane takes the cell after it for its second half, so every cell
    // stays one character of the text.
    const std::vector<std::u32string> decoded = painted.DecodedLines();
    std::size_t index = 0;
    for (const std::string& line : painted.Lines()) {
        if (!shown.LineStarts.empty())
            shown.Text += QLatin1Char('\n');
        // Taken after the line feed is added, so it is the offset of the line's first cell; its
        // index also serves Tops.
        shown.LineStarts.push_back(static_cast<int>(shown.Text.size()));
        const std::u32string& chars = decoded[index++];
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char32_t c = chars[i];
            if (c == 0) {
                shown.Text += QChar(
                    static_cast<char16_t>(font.Chars->Glyph(static_cast<std::uint8_t>(line[i]))));
            } else if (c == CellTie || c == CellCovered) {
                shown.Text += QLatin1Char(' ');
            } else if (c < 0x10000) {
                shown.Text += QChar(static_cast<char16_t>(c));
            } else if (i + 1 < line.size() && (chars[i + 1] == CellTie || chars[i + 1] == CellCovered)) {
                // U+1F600 becomes D83D in its own cell and DE00 in the next, and the extra step of
                // i keeps that next cell from adding a blank as well.
                shown.Text += QChar(QChar::highSurrogate(c));
                shown.Text += QChar(QChar::lowSurrogate(c));
                ++i;
            } else {
                // With no continuation cell to hold the second half, two units would shift the
                // rest of the line by one, so a single replacement character stands in.
                shown.Text += QChar(QChar::ReplacementCharacter);
            }
        }
    }
    for (const InverseRun& run : painted.Inverse()) {
        const int start = shown.LineStarts[static_cast<std::size_t>(run.Line)] + run.Column;
        shown.Selections.emplace_back(start, start + run.Length);
    }
    return shown;
}

void TextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const Shown shown = Now();
    *startOffset = *endOffset = 0;
    // An index out of range leaves both offsets at 0.
    if (selectionIndex >= 0 && selectionIndex < static_cast<int>(shown.Selections.size()))
        std::tie(*startOffset, *endOffset) =
            shown.Selections[static_cast<std::size_t>(selectionIndex)];
}

int TextAccessible::selectionCount() const {
    return static_cast<int>(Now().Selections.size());
}

int TextAccessible::cursorPosition() const {
    const Shown shown = Now();
    // Runs come top to bottom and left to right, so the first one holds the lowest offset.
    return shown.Selections.empty() ? 0 : shown.Selections.front().first;
}

QString TextAccessible::text(int startOffset, int endOffset) const {
    const QString all = Now().Text;
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    // A negative end means the end of the text; an end before the start is raised to it and gives
    // an empty string.
    endOffset = endOffset < 0 ? static_cast<int>(all.size())
                              : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int TextAccessible::characterCount() const {
    return static_cast<int>(Now().Text.size());
}

QRect TextAccessible::characterRect(int offset) const {
    const Shown shown = Now();
    if (offset < 0 || offset >= static_cast<int>(shown.Text.size()))
        return {};
    const auto line = static_cast<std::size_t>(
        std::upper_bound(shown.LineStarts.begin(), shown.LineStarts.end(), offset) -
        shown.LineStarts.begin() - 1);
    const int column = offset - shown.LineStarts[line];
    const QPoint topLeft =
        Surface()->mapToGlobal(QPoint(column * shown.CellWidth, shown.Tops[line]));
    return QRect(topLeft, QSize(shown.CellWidth, shown.CellHeight));
}

int TextAccessible::offsetAtPoint(const QPoint& point) const {
    const Shown shown = Now();
    const QPoint at = Surface()->mapFromGlobal(point);
    for (std::size_t line = 0; line < shown.Tops.size(); ++line) {
        if (at.y() < shown.Tops[line] || at.y() >= shown.Tops[line] + shown.CellHeight)
            continue;
        const int start = shown.LineStarts[line];
        // Leaves out the line feed, so a point right of the last cell gives -1.
        const int end = line + 1 < shown.LineStarts.size() ? shown.LineStarts[line + 1] - 1
                                                           : static_cast<int>(shown.Text.size());
        const int column = at.x() / shown.CellWidth;
        // The sign of x is tested separately because division rounds towards zero: -3 / 8 would
        // pass for column 0.
        return at.x() >= 0 && start + column < end ? start + column : -1;
    }
    return -1;
}

// One run without attributes: the whole text is in the window's one font.
QString TextAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

namespace {

class DumpAccessible : public TextAccessible {
public:
    explicit DumpAccessible(DumpWindow* window)
        : TextAccessible(window, QAccessible::EditableText, window->Fonts()), Window(window) {}

protected:
    PaintedText Paint() const override { return Window->ShownText(); }
    // The lines are painted on the viewport, so pixel positions are mapped from there and not from
    // the window's own corner.
    QWidget* Surface() const override { return Window->viewport(); }

private:
    DumpWindow* Window;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    // Qt tries the class names up the inheritance chain, and null lets it go on to other
    // factories; an interface returned here belongs to Qt.
    if (className == u"DumpWindow")
        if (auto* window = qobject_cast<DumpWindow*>(object))
            return new DumpAccessible(window);
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(Factory);
}
