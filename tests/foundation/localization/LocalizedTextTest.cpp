/*
 * Checks the component that keeps a UI label in step with the current language: its text, letter
 * case and font size. The fixture registers a table built in memory and a font library whose loads
 * are already complete, so ChangeLanguage refreshes active labels before it returns. Frames is
 * needed only for the first refresh after a label becomes active.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocalizedText.h"
#include "foundation/localization/Localization.h"
#include "tests/support/EngineTest.h"

using namespace Engine;
using Dorvel::LocalizedText;
using Dorvel::Localization;
using Dorvel::TextCase;

namespace {

// Every font is there at once.
struct ReadyFonts : Dorvel::FontLibrary {
    Request LoadAsync(const std::string&) override {
        Request r;
        // Completed before it is returned, so no language change has to wait for a frame.
        r.operation.Complete();
        return r;
    }
    // Claims each fallback is present, which leaves nothing to attach.
    bool HasFallback(const std::string&, const std::string&) const override { return true; }
    void AddFallback(const std::string&, const std::string&) override {}
};

class LocalizedTextTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto table = std::make_shared<Localization>();
        // Index 0 is EN and index 1 is KO. Only the English level_title has a scale other than 1.
        table->languages = {{"EN", {{"level_title", "Level {{0}}", 1.2f}, {"pieces", "pièces", 1}}},
                            {"KO", {{"level_title", "레벨 {{0}}", 1}, {"pieces", "조각", 1}}}};
        Localization::SetFontLibrary(std::make_shared<ReadyFonts>());
        Localization::Register(table);
    }
    void TearDown() override {
        Localization::Unregister();
        Localization::SetFontLibrary(nullptr);
        EngineTest::TearDown();
    }
    LocalizedText* MakeLabel(const std::string& id, std::vector<LocalizedText::Data> data = {}, bool active = true) {
        GameObject* go = GameObject::Create("Label", scene);
        // Kept inactive while it is put together, so that the component first becomes active with
        // its ID and data in place.
        go->SetActive(false);
        auto* label = go->AddComponent<UI::Text>();
        label->SetFontSize(36);
        auto* loc = go->AddComponent<LocalizedText>();
        loc->ID = id;
        loc->data = std::move(data);
        go->SetActive(active);
        return loc;
    }
};

TEST_F(LocalizedTextTest, FontScaleIsAppliedAndUndoneOnTheNextLanguage) {
    LocalizedText* loc = MakeLabel("level_title", {{"0", "7"}});
    Frames(1);
    EXPECT_EQ(loc->text->text(), "Level 7");
    // 36 x 1.2 = 43.2, stored as 43. Going back, 43 / 1.2 = 35.8 rounds to 36, so the whole-number
    // size survives the round trip.
    EXPECT_EQ(loc->text->fontSize(), 43) << "36 x 1.2 rounded";
    Localization::ChangeLanguage(1);
    EXPECT_EQ(loc->text->text(), "레벨 7");
    EXPECT_EQ(loc->text->fontSize(), 36) << "43 / 1.2 brings it back to 36, then x 1";
    Localization::ChangeLanguage(0);
    Localization::ChangeLanguage(1);
    Localization::ChangeLanguage(0);
    EXPECT_EQ(loc->text->fontSize(), 43) << "no drift over many changes";
}

TEST_F(LocalizedTextTest, CaseAndPlaceholdersWithoutData) {
    LocalizedText* upper = MakeLabel("pieces");
    // Early enough although the label is already active, since its first refresh comes with the
    // next frame.
    upper->textCase = TextCase::UpperCase;
    LocalizedText* raw = MakeLabel("level_title");
    Frames(1);
    EXPECT_EQ(upper->text->text(), "PIÈCES");
    EXPECT_EQ(raw->text->text(), "Level {{0}}") << "without data the placeholder stays as typed";
}

TEST_F(LocalizedTextTest, AnInactiveLabelCatchesUpWhenEnabled) {
    LocalizedText* hidden = MakeLabel("pieces", {}, false);
    Frames(1);
    Localization::ChangeLanguage(1);
    auto* label = hidden->GetComponent<UI::Text>();
    EXPECT_EQ(label->text(), "") << "not refreshed while inactive";
    hidden->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(label->text(), "조각");
}

TEST_F(LocalizedTextTest, EmptyIdKeepsTheLabelAndNoTableWarns) {
    LocalizedText* keep = MakeLabel("");
    // The text pointer is set as soon as the object is activated, so it can be used before any
    // frame has run.
    keep->text->SetText("as set");
    Frames(1);
    EXPECT_EQ(keep->text->text(), "as set");
    // TearDown calls Unregister again, so it has to accept a call with no table registered.
    Localization::Unregister();
    LogCapture log;
    LocalizedText* orphan = MakeLabel("pieces");
    Frames(1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Localization instance does not exist"));
    EXPECT_EQ(orphan->text->text(), "");
    // The scale stays at 1, so a later refresh has nothing to undo.
    EXPECT_EQ(orphan->lastScale, 1.0f);
}

}  // namespace
