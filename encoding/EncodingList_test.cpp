/*
 * Checks that the offered names can really be opened as decoders and that filtering gives the
 * expected rows in table order.
 */
#include "encoding/EncodingList.h"

#include "encoding/TextDecoder.h"

#include <gtest/gtest.h>

TEST(EncodingList, EveryOfferedEncodingOpensAndTheFilterNarrowsTheList) {
    for (const OfferedEncoding& e : OfferedEncodings()) {
        // Open returns null for an empty name by design, so that row is skipped.
        if (*e.Name) {
            EXPECT_NE(TextDecoder::Open(e.Name), nullptr) << e.Name;
        }
    }
    const struct {
        const char* Filter;
        std::vector<std::string> Names;
    } cases[] = {
        {"utf-16", {"UTF-16LE", "UTF-16BE"}},
        {"japan", {"SHIFT_JIS", "EUC-JP", "ISO-2022-JP"}},
        {"ebcdic", {"IBM037", "IBM500", "IBM1047"}},
        {"font", {""}},
        {"no such", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const OfferedEncoding& e : FilteredEncodings(c.Filter))
            names.push_back(e.Name);
        // Compares whole lists, so an extra row or a changed order fails too.
        EXPECT_EQ(names, c.Names) << c.Filter;
    }
    EXPECT_EQ(FilteredEncodings("").size(), OfferedEncodings().size());
}
