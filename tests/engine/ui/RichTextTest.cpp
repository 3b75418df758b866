/*
 * Checks how ParseRichText cuts marked-up text into spans, each carrying its text and the style in
 * force there, and how StripRichText keeps the words alone. The first test compares just the texts
 * over a table of inputs, malformed ones included. The second follows colour, weight, size and
 * link through nested tags.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// One row of the table: an input and the texts it must split into. Styles are not compared here.
struct ParseCase {
    const char* input;
    std::vector<std::string> texts;  // the spans' texts in order
};

// Markup that cannot be understood is kept as plain text and does not start a new span, so a
// typing mistake stays visible and no words are lost.
TEST(RichTextTest, SplitsIntoStyledSpans) {
    const ParseCase cases[] = {
        {"plain", {"plain"}},
        {"a<b>b</b>c", {"a", "b", "c"}},
        {"<color=#ff0000>red</color> and <size=50>big</size>", {"red", " and ", "big"}},
        {"<b>open to the end", {"open to the end"}},
        {"stray </b>closer", {"stray closer"}},      // a closing tag without its opening is dropped
        {"<i>kept</i>", {"<i>kept</i>"}},            // not in the subset: stays as typed
        {"<color=nothex>x</color>", {"<color=nothex>x"}},  // malformed colour stays, its closer is dropped
        {"<size=-3>x", {"<size=-3>x"}},
        {"1 < 2 > 0", {"1 < 2 > 0"}},
        {"unclosed <tag", {"unclosed <tag"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        auto spans = ParseRichText(c.input);
        std::vector<std::string> texts;
        for (auto& s : spans) texts.push_back(s.text);
        EXPECT_EQ(texts, c.texts) << c.input;
    }
}

TEST(RichTextTest, StylesNestAndUnwind) {
    auto spans = ParseRichText("<color=#00ff00>g<b>gb<color=\"#0000ff80\">b</color>gb</b></color><size=150%>s</size><link=\"terms\">t</link>");
    // The six spans are g, gb, b, gb, s and t: each opening or closing tag between words starts a
    // new one.
    ASSERT_EQ(spans.size(), 6u);
    EXPECT_EQ(spans[0].color, (Color{0, 1, 0, 1}));
    EXPECT_FALSE(spans[0].bold);
    EXPECT_TRUE(spans[1].bold);
    EXPECT_EQ(spans[1].color, (Color{0, 1, 0, 1}));
    ASSERT_TRUE(spans[2].color.has_value());
    // The eight-digit form ends in alpha: hex 80 is 128, so about 0.502.
    EXPECT_NEAR(spans[2].color->a, 128 / 255.0f, 1e-3f);
    EXPECT_EQ(spans[3].text, "gb");
    // Closing the inner colour brings back the outer green, not the default.
    EXPECT_EQ(spans[3].color, (Color{0, 1, 0, 1}));
    // A percentage sets sizeScale, while a plain number, as in the last check, sets size.
    EXPECT_FLOAT_EQ(spans[4].sizeScale, 1.5f);
    EXPECT_FALSE(spans[4].color.has_value());
    EXPECT_EQ(spans[5].link, "terms");
    EXPECT_EQ(StripRichText("Read the <link=tos><b>terms</b></link>."), "Read the terms.");
    EXPECT_EQ(ParseRichText("<color=red>r</color>")[0].color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(ParseRichText("<size=40>x")[0].size, 40);
}

}  // namespace
