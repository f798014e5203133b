#include "edit/CopyText.h"

#include "encoding/TextDecoder.h"

#include <gtest/gtest.h>

TEST(CopyText, TextAndDumpInTheWindowsEncoding) {
    const auto utf8 = TextDecoder::Open("UTF-8");
    DumpState w;
    w.BytesPerLine = 4;
    w.OffsetDigits = 2;
    const std::string data = "a\xE6\x97\xA5\n\xC3\xA9\xFF";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    const CopyStyle style{"0123456789ABCDEF", true, utf8.get()};
    EXPECT_EQ(CopyTextOf(CopyFormat::Text, w, style, bytes, data.size()), "a日\né\xEF\xBF\xBD");
    // The dump's lines as the window draws them: the wide character over two columns, the
    // bytes that continue a character as spaces, and the line widths kept.
    w.MarkOffset = 0;
    w.MarkLength = static_cast<Long>(data.size());
    EXPECT_EQ(CopyTextOf(CopyFormat::Dump, w, style, bytes, data.size()),
              "00: 61 E6 97 A5   a日 \n"
              "04: 0A C3 A9 FF   .é .\n");
    // The font's own set is as it has always been.
    EXPECT_EQ(CopyTextOf(CopyFormat::Text, w, CopyStyle{}, bytes, 2), "a\xC3\xA6");
}
