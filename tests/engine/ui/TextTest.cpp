/*
 * Checks font lookup and fallback, line wrapping, best fit, size changes and link hits. Most tests
 * build one label in a centred rect, change its settings and then ask for measurements such as
 * preferredSize or lineCount. Those answers must reflect the latest text and settings even though
 * no frame is run in between. Real fonts are measured, so the expectations are bounds and
 * tolerances rather than exact sizes.
 */
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class TextTest : public Testing::UiTest {
protected:
    Text* MakeText(Vec2 size, std::string s) {
        Canvas* canvas = MakeCanvas();
        RectTransform* r = MakeRect(canvas->gameObject(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size);
        auto* t = r->gameObject()->AddComponent<Text>();
        t->SetText(std::move(s));
        return t;
    }
};

TEST_F(TextTest, TheFontTableNamesFontsForEveryLanguage) {
    ASSERT_NE(Font::Default(), nullptr);
    // Each language must give a key that also loads, so a table entry naming an absent font fails
    // here.
    for (const char* lang : {"KO", "JA", "ZH", "ZH-TW", "DE", "FR"}) {
        std::string key = Font::FallbackKeyForLanguage(lang);
        EXPECT_FALSE(key.empty()) << lang;
        EXPECT_NE(Font::Load(key), nullptr) << key;
    }
    EXPECT_EQ(Font::FallbackKeyForLanguage("EN"), "");
    LogCapture log;
    EXPECT_EQ(Font::Load("NoSuchFont"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "NoSuchFont"));
}

TEST_F(TextTest, WrapsAtTheRectWidthAndAligns) {
    Text* t = MakeText({300, 400}, "one two three four five six seven eight");
    t->SetFontSize(40);
    EXPECT_GT(t->lineCount(), 2);
    // Half a unit of slack allows for rounding in the measured widths.
    EXPECT_LE(t->preferredSize().x, 300.5f);
    t->wrap = false;
    EXPECT_EQ(t->lineCount(), 1);
    EXPECT_GT(t->preferredSize().x, 300);
    t->SetText("a\nb\n\nc");
    // The empty line between the two breaks counts too: a, b, nothing, c.
    EXPECT_EQ(t->lineCount(), 4);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    Text* t = MakeText({400, 100}, "A rather long caption that cannot stay large");
    t->bestFit = true;
    t->minSize = 10;
    t->maxSize = 80;
    Vec2 size = t->preferredSize();
    EXPECT_LT(t->usedFontSize(), 80);
    EXPECT_GE(t->usedFontSize(), 10);
    EXPECT_LE(size.x, 400.5f);
    EXPECT_LE(size.y, 100.5f);
    t->SetText("Hi");
    // The result is not needed; the call lays out the new text so that usedFontSize speaks of "Hi"
    // and not of the long caption.
    t->preferredSize();
    EXPECT_GT(t->usedFontSize(), 40);
}

TEST_F(TextTest, GlyphsMissingFromTheFontComeFromTheLanguageFallback) {
    // Needs this font file on the machine running the test. It serves as a font with Latin letters
    // and no Hangul.
    auto latin = Font::FromFile("LatinOnly", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    auto korean = Font::Load(Font::FallbackKeyForLanguage("KO"));
    ASSERT_NE(korean, nullptr);
    EXPECT_FALSE(latin->HasGlyph(U'한'));
    // With no fallback to turn to, the font answers with itself even for a glyph it lacks, so the
    // caller still gets a font.
    EXPECT_EQ(latin->FontFor(U'한'), latin.get());
    latin->AddFallback(korean);
    latin->AddFallback(korean);  // added once only
    EXPECT_EQ(latin->fallbacks().size(), 1u);
    EXPECT_EQ(latin->FontFor(U'한'), korean.get());
    // The font's own glyph wins over the fallback, so adding one leaves Latin text unchanged.
    EXPECT_EQ(latin->FontFor(U'a'), latin.get());

    Text* t = MakeText({600, 200}, "Level 한국어");
    t->SetFont(latin);
    t->preferredSize();
    TextSettings s;
    s.text = "Level 한국어";
    s.font = latin;
    TextBlock block = TextLayout::Build(s);
    ASSERT_EQ(block.runs.size(), 4u);  // the Latin word, then one run per Hangul syllable (they may break anywhere)
    EXPECT_EQ(block.runs[0].font, latin.get());
    EXPECT_EQ(block.runs[1].font, korean.get());
    EXPECT_GT(block.runs[1].box.width, 0);
}

TEST_F(TextTest, FontScaleAndSizeTagsChangeTheSize) {
    Text* t = MakeText({1000, 400}, "Size");
    t->SetFontSize(36);
    float base = t->preferredSize().y;
    t->SetFontScale(2);
    EXPECT_NEAR(t->preferredSize().y, base * 2, base * 0.15f);
    // The scale goes back to 1 so that the tag alone doubles the size: 72 against the base of 36.
    // The 15 percent margin leaves room for rounding of line heights.
    t->SetFontScale(1);
    t->SetText("<size=72>Size</size>");
    EXPECT_NEAR(t->preferredSize().y, base * 2, base * 0.15f);
}

TEST_F(TextTest, LinksAreFoundUnderThePointer) {
    Text* t = MakeText({800, 100}, "Read the <link=\"https://example.org/terms\">terms</link> now");
    t->SetFontSize(40);
    // Middle left puts the line at half the rect's height, where the walk below samples, and
    // starts it at the left edge, where "Read" is probed.
    t->alignment = TextAnchor::MiddleLeft;
    TextSettings s;
    // Corners 0 and 1 are the left and right ends of one horizontal edge, and corner 2 is on the
    // opposite edge. The walk relies on that order.
    Vec2 c[4];
    t->rectTransform()->GetWorldCorners(c);
    // Walk along the middle of the line and collect what lies under each point.
    std::vector<std::string> found;
    for (float x = c[0].x; x < c[1].x; x += 4) {
        auto link = t->LinkAt({x, (c[0].y + c[2].y) / 2});
        // A link is added only when it differs from the last one found, so the many samples that
        // fall on one link leave a single entry.
        if (link && (found.empty() || found.back() != *link)) found.push_back(*link);
    }
    EXPECT_EQ(found, std::vector<std::string>{"https://example.org/terms"});
    EXPECT_FALSE(t->LinkAt({c[0].x + 2, (c[0].y + c[2].y) / 2}).has_value());  // "Read" is no link
    EXPECT_FALSE(t->LinkAt({c[0].x - 50, c[0].y - 50}).has_value());
}

}  // namespace
