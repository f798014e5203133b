/*
 * Draws short texts into in-memory images and reads the pixels back, so that cells, background
 * colours and spans are judged by what lands in the image. The first test draws nothing: it looks
 * up a glyph for each character of two faces. The others size their image in whole cells from
 * MaxCharWidth and Height, put a painter and then a canvas on it, select a font before drawing,
 * and read the pixels once painting has ended.
 */
#include "platform/ScreenCanvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The columns of the image that have any dark pixel.
std::vector<bool> InkedColumns(const QImage& img) {
    // A column counts as inked only where some pixel is darker than mid grey, so the pale edge of
    // a smoothed glyph may reach into the next cell without being taken for ink.
    std::vector<bool> inked(static_cast<std::size_t>(img.width()), false);
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 128)
                inked[static_cast<std::size_t>(x)] = true;
    return inked;
}

} // namespace

TEST(ScreenFonts, CourierAndTerminalFacesHaveEveryCharacter) {
    ScreenFonts fonts;
    for (FontHandle h : {FontHandle::Courier, FontHandle::Terminal}) {
        const ScreenFont& f = fonts.Get(h);
        EXPECT_GT(f.Metrics.MaxCharWidth, 0);
        // An int counter can step past a LastChar of 0xFF and end the loop, where a byte would
        // wrap to 0.
        for (int b = f.Metrics.FirstChar; b <= f.Metrics.LastChar; ++b) {
            // The table is indexed by the byte itself, not by its distance from FirstChar; a zero
            // entry has no character to look up.
            const char32_t c = f.Chars->ToUnicode[static_cast<std::size_t>(b)];
            if (c == 0)
                continue;
            const QString s = QString::fromUcs4(&c, 1);
            // Glyph 0 is a font's missing-glyph box, and value(0) also gives 0 for an empty
            // result, so both count as lacking.
            EXPECT_NE(f.Raw.glyphIndexesForString(s).value(0), 0u)
                << f.Raw.familyName().toStdString() << " lacks byte " << b;
        }
    }
    EXPECT_EQ(fonts.Metrics(FontHandle::Terminal).FirstChar, 0x01);
    EXPECT_EQ(fonts.Metrics(FontHandle::Courier).FirstChar, 0x20);
}

TEST(ScreenCanvas, EveryCharacterLandsOnItsCell) {
    ScreenFonts fonts;
    for (FontHandle h : {FontHandle::System, FontHandle::Courier, FontHandle::Terminal}) {
        const TextMetrics m = fonts.Metrics(h);
        QImage img(m.MaxCharWidth * 12, m.Height, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            // The inner scope ends the painter before the image is read.
            QPainter p(&img);
            ScreenCanvas canvas(p, fonts, Qt::black, Qt::white);
            canvas.SelectFont(h);
            // Full blocks in cells 2, 3 and 7 of both character sets.
            const char block = h == FontHandle::Terminal ? '\xDB' : '|';
            std::string text(12, ' ');
            // An error in the advance adds up from cell to cell, so the lone mark in cell 7 shows
            // a drift that cells 2 and 3 could hide.
            text[2] = text[3] = text[7] = block;
            canvas.TextOut(0, 0, text);
        }
        const auto inked = InkedColumns(img);
        for (int x = 0; x < img.width(); ++x) {
            const int cell = x / m.MaxCharWidth;
            if (cell != 2 && cell != 3 && cell != 7) {
                EXPECT_FALSE(inked[static_cast<std::size_t>(x)]) << "ink in cell " << cell;
            }
        }
        for (int cell : {2, 3, 7}) {
            // One dark column is enough, since a bar fills only part of its cell.
            bool any = false;
            for (int x = cell * m.MaxCharWidth; x < (cell + 1) * m.MaxCharWidth; ++x)
                any = any || inked[static_cast<std::size_t>(x)];
            EXPECT_TRUE(any) << "cell " << cell << " is empty";
        }
    }
}

TEST(ScreenCanvas, InverseSwapsTheColours) {
    ScreenFonts fonts;
    const TextMetrics m = fonts.Metrics(FontHandle::Courier);
    QImage img(m.MaxCharWidth * 2, m.Height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    ScreenCanvas canvas(p, fonts, Qt::black, Qt::white);
    canvas.SelectFont(FontHandle::Courier);
    canvas.SetColours(Colours::Inverse);
    // A space has no ink, so a single pixel shows the fill. The second cell must stay white, which
    // proves that the fill stops at the cell's edge.
    canvas.TextOut(0, 0, " ");
    p.end();
    EXPECT_EQ(img.pixel(1, 1), QColor(Qt::black).rgb());
    EXPECT_EQ(img.pixel(m.MaxCharWidth + 1, 1), QColor(Qt::white).rgb());
}

TEST(ScreenCanvas, ChangeDrawsInItsOwnColoursOnceGiven) {
    ScreenFonts fonts;
    const TextMetrics m = fonts.Metrics(FontHandle::Courier);
    QImage img(m.MaxCharWidth * 2, m.Height, QImage::Format_RGB32);
    // Red is neither colour expected below, so a cell left unpainted fails.
    img.fill(Qt::red);
    QPainter p(&img);
    ScreenCanvas canvas(p, fonts, Qt::black, Qt::white);
    canvas.SelectFont(FontHandle::Courier);
    canvas.SetColours(Colours::Change);
    canvas.TextOut(0, 0, " ");
    // The selection stays Change; the second space must turn blue without another SetColours.
    canvas.SetChangeColours(Qt::white, Qt::blue);
    canvas.TextOut(m.MaxCharWidth, 0, " ");
    p.end();
    EXPECT_EQ(img.pixel(1, 1), QColor(Qt::white).rgb());
    EXPECT_EQ(img.pixel(m.MaxCharWidth + 1, 1), QColor(Qt::blue).rgb());
}

// A line with spans drawn in one pass looks as the line drawn whole and its spans drawn
// over it, text by text.
TEST(ScreenCanvas, SpansInOnePassLookAsSpansDrawnOver) {
    ScreenFonts fonts;
    const TextMetrics m = fonts.Metrics(FontHandle::System);
    const std::string text = "1C: 66 6F 78 20 66 6F 78   fox fox";
    // A span is a first cell, a count of cells and its colours: {4, 9} covers the first three byte
    // pairs and the space after them, {27, 3} the first "fox". The span at 20 follows the one at
    // 27, so the list is not in order of position.
    const std::vector<CellSpan> soft = {
        {4, 9, Colours::Match}, {27, 3, Colours::Match}, {20, 4, Colours::Match}};
    const std::vector<CellSpan> mixed = {{4, 3, Colours::Match}, {27, 1, Colours::Inverse}};
    for (const auto& spans : {soft, mixed}) {
        QImage onePass(m.MaxCharWidth * static_cast<int>(text.size()), m.Height,
                       QImage::Format_RGB32);
        // Copied before anything is drawn, so both images start from the same pixels and can
        // differ only by the drawing.
        QImage overdrawn = onePass;
        for (QImage* img : {&onePass, &overdrawn}) {
            QPainter p(img);
            ScreenCanvas canvas(p, fonts, Qt::black, Qt::white);
            canvas.SetMatchColour(QColor(0xBB, 0xDD, 0xFF));
            canvas.SelectFont(FontHandle::System);
            // The qualified call in the else branch bypasses the override and runs the base
            // class's version on a canvas set up the same way.
            if (img == &onePass)
                canvas.TextOutSpans(0, 0, text, spans, m.MaxCharWidth);
            else
                canvas.Canvas::TextOutSpans(0, 0, text, spans, m.MaxCharWidth);
        }
        EXPECT_EQ(onePass, overdrawn);
        // Cell 5 lies in a Match span of both lists. Without this check, two images that both
        // lacked the highlight would still compare equal.
        EXPECT_EQ(onePass.pixel(5 * m.MaxCharWidth, m.Height - 1), QColor(0xBB, 0xDD, 0xFF).rgb());
    }
}
