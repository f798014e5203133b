// The help file shipped with the program: every context the program asks for has its
// topic, and every link leads somewhere.
#include "core/HelpContexts.h"
#include "platform/HelpFile.h"

#include <gtest/gtest.h>

namespace {

HelpFile Shipped() {
    return HelpFile::Load(HEXLARK_HELP_SOURCE);
}

} // namespace

TEST(HelpContent, HasATopicForEveryContext) {
    // Stops here if the file did not load, rather than reporting every context as missing.
    const HelpFile help = Shipped();
    ASSERT_TRUE(help.Loaded());
    for (long context :
         {HC_NONE, HC_COMMANDS, HC_HOWTO, HC_OPEN, HC_INFO, HC_PRINT, HC_PRINTING, HC_GOTO, HC_FIND,
          HC_SEARCHING, HC_DIFFERENCES, HC_COMPARING, HC_PREFERENCES, HC_COPYING, HC_INSPECTOR,
          HC_ENCODING, HC_MATCHES, HC_DIFFLIST, HC_STRUCTURE})
        EXPECT_NE(help.Find(HelpContextKey(context)), nullptr) << context;
    EXPECT_NE(help.Find(HelpFile::IndexKey), nullptr);
    EXPECT_NE(help.Find(HelpFile::UsingKey), nullptr);
}

TEST(HelpContent, EveryLinkAndBoldRunIsWellFormed) {
    const HelpFile help = Shipped();
    for (const HelpTopic& topic : help.Topics()) {
        // Compares addresses, not keys: of two topics sharing a key, Find can return only one, so
        // the other fails.
        EXPECT_EQ(help.Find(topic.Key), &topic) << "duplicate topic " << topic.Key;
        std::string_view text = topic.Text;
        for (std::size_t at = text.find("[["); at != text.npos; at = text.find("[[", at + 2)) {
            const std::size_t end = text.find("]]", at);
            // Must stop the test, since the link's length below is computed from this position.
            ASSERT_NE(end, text.npos) << topic.Key;
            std::string_view link = text.substr(at + 2, end - at - 2);
            // A link is a key, optionally followed by a bar and more text. Without a bar, find
            // gives npos and substr keeps the whole link.
            const std::string key(link.substr(0, link.find('|')));
            EXPECT_TRUE(key == HelpFile::IndexKey || help.Find(key)) << topic.Key << " -> " << key;
        }
        std::size_t bold = 0;
        // Stepping by 2 counts each marker once, so "**a**" gives 2.
        for (std::size_t at = text.find("**"); at != text.npos; at = text.find("**", at + 2))
            ++bold;
        // An odd count means a bold run was left open.
        EXPECT_EQ(bold % 2, 0u) << topic.Key;
        EXPECT_EQ(text.find('\\'), text.npos) << topic.Key << " uses a backslash";
    }
}
