/*
 * Changes language with the shipped texts and real font files, and checks when labels follow and
 * which font supplies a glyph. ChangeLanguage switches the texts at once and starts a font load;
 * when a later frame completes it, the font is attached as a fallback and the labels refresh. Each
 * change is therefore followed by Frames(1) before a label or fallback list is read.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocalizedText.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/UiFontLibrary.h"
#include "tests/support/EngineTest.h"

using namespace Engine;
using Dorvel::LocalizedText;
using Dorvel::Localization;

namespace {

// The shipped table and font table, with the interface toolkit's fonts and a resource system.
class FallbackFontTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(WATERLINE_RESOURCE_DIR);
        // Fallbacks stay on the cached primary font, so one attached by an earlier test would
        // upset the exact list checked below.
        UI::Font::ClearCache();
        runtime->AddSystem(std::make_unique<ResourceSystem>());
        Localization::SetFontLibrary(std::make_shared<Dorvel::UiFontLibrary>());
        ASSERT_TRUE(Localization::Load());
    }
    void TearDown() override {
        Localization::Unregister();
        Localization::SetFontLibrary(nullptr);
        UI::Font::ClearCache();
        EngineTest::TearDown();
    }
};

TEST_F(FallbackFontTest, AFrenchStartTurnsTextsAtOnceAndLabelsAfterTheFontLoads) {
    GameObject* go = GameObject::Create("Label", scene);
    go->AddComponent<UI::Text>();
    auto* loc = go->AddComponent<LocalizedText>();
    loc->ID = "cancel";
    Frames(1);
    auto* label = go->GetComponent<UI::Text>();
    EXPECT_EQ(label->text(), "Cancel");

    int changed = 0;
    // Added after the table has loaded, so only the change to French is counted.
    auto id = Localization::OnLanguageChanged().AddListener([&] { ++changed; });
    Localization::ChangeLanguage("FR");
    EXPECT_EQ(Localization::GetText("cancel"), "Annuler") << "at once";
    EXPECT_EQ(Localization::GetCurrentLanguageName(), "FR");
    EXPECT_EQ(label->text(), "Cancel") << "the label waits for the font";
    EXPECT_EQ(changed, 0);
    Frames(1);
    EXPECT_EQ(label->text(), "Annuler");
    EXPECT_EQ(changed, 1);
    // The event is static and outlives the test, while the listener refers to a local variable.
    Localization::OnLanguageChanged().RemoveListener(id);
}

TEST_F(FallbackFontTest, CjkGlyphsComeFromTheLanguageFontAndFontsStayAttached) {
    LogCapture log;
    Localization::ChangeLanguage("JA");
    // Lets the Japanese font finish before Korean is requested, which fixes the order of the
    // fallback list.
    Frames(1);
    Localization::ChangeLanguage("KO");
    Frames(1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    auto primary = UI::Font::Load("DejaVuSans");
    ASSERT_TRUE(primary);
    std::vector<std::string> keys;
    for (const auto& f : primary->fallbacks()) keys.push_back(f->key());
    EXPECT_EQ(keys, (std::vector<std::string>{"NotoSansCJKjp-Medium SDF", "NotoSansCJKkr-Medium SDF"}));
    EXPECT_FALSE(primary->HasGlyph(U'레'));
    // Fallbacks are searched in the order they were attached, so the Japanese font answers before
    // the Korean one is reached.
    EXPECT_EQ(primary->FontFor(U'레')->key(), "NotoSansCJKjp-Medium SDF") << "the collection has every CJK script";
    EXPECT_EQ(primary->FontFor(U'A'), primary.get());
    Localization::ChangeLanguage("JA");
    Frames(1);
    EXPECT_EQ(primary->fallbacks().size(), 2u) << "a font is never attached twice";
}

}  // namespace
