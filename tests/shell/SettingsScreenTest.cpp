#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/services/ServiceRecord.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "puzzle/level/LevelDirectory.h"
#include "shell/SettingsController.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;
using Water::SettingsController;

bool SettingsShown() {
    auto* s = SettingsController::Instance();
    return s && FadeIdle() && Engine::SceneManager::IsSceneLoaded(SettingsController::kSceneName);
}

struct SettingsRun : HomeAfterFirstWin {
    SettingsRun() : HomeAfterFirstWin("settings") {}
    void Open() {
        ASSERT_TRUE(StepUntil(game(), HomeShown, 600));
        Click(game(), Water::MainController::Instance()->buttonSettings->gameObject());
        ASSERT_TRUE(StepUntil(game(), SettingsShown, 200));
    }
};

std::vector<std::string> MusicOptionValues() {
    std::vector<std::string> values;
    for (const auto& e : Engine::ServiceRecord::ReadAll()) {
        if (e.event != "options") continue;
        std::string name, value;
        for (const auto& [k, v] : e.parameters) {
            if (k == "optionName") name = v;
            if (k == "changeValue") value = v;
        }
        if (name == "Music") values.push_back(value);
    }
    return values;
}

// Two presses of the music switch store mute and then unmute at once, relabel the switch and report
// each new state; the sound switch is a store of its own.
TEST(SettingsScreen, MusicSwitchStoresLabelsAndReportsEachPress) {
    SettingsRun run;
    ASSERT_NO_FATAL_FAILURE(run.Open());
    auto* s = SettingsController::Instance();
    EXPECT_EQ(s->musicText->text(), "MUSIC: On");
    Click(run.game(), s->buttonMusic->gameObject());
    EXPECT_TRUE(Dorvel::SecurePrefs::GetBool("mute"));
    EXPECT_EQ(s->musicText->text(), "MUSIC: Off");
    EXPECT_FALSE(Dorvel::SecurePrefs::GetBool("mute_sfx"));
    Click(run.game(), s->buttonMusic->gameObject());
    EXPECT_FALSE(Dorvel::SecurePrefs::GetBool("mute"));
    EXPECT_EQ(s->musicText->text(), "MUSIC: On");
    run.game().Step();
    EXPECT_EQ(MusicOptionValues(), (std::vector<std::string>{"false", "true"}));

    Click(run.game(), s->buttonSfx->gameObject());
    EXPECT_TRUE(Dorvel::SecurePrefs::GetBool("mute_sfx"));
    EXPECT_EQ(s->sfxText->text().substr(s->sfxText->text().size() - 3), "Off");
}

// The language switch walks the table and relabels the screen while it is open; the stored choice
// outlives the screen. Escape leaves the screen as Back does, down to the home screen.
TEST(SettingsScreen, LanguageSwitchRelabelsAndEscapeReturnsHome) {
    SettingsRun run;
    ASSERT_NO_FATAL_FAILURE(run.Open());
    auto* s = SettingsController::Instance();
    for (int i = 0; i < 3; ++i) {
        Click(run.game(), s->buttonLanguage->gameObject());
        run.game().Step(30);  // a language whose font must load first changes a few frames later
    }
    EXPECT_EQ(Dorvel::Localization::GetCurrentLanguageName(), "KO");
    EXPECT_EQ(Dorvel::SecurePrefs::GetString("language"), "KO");
    EXPECT_EQ(s->musicText->text(), Dorvel::Localization::GetText("music") + ": " + Dorvel::Localization::GetText("on"));
    EXPECT_NE(s->musicText->text(), "MUSIC: On");

    PressBack(run.game());
    ASSERT_TRUE(StepUntil(run.game(), [] { return !Engine::SceneManager::IsSceneLoaded("Settings"); }, 200));
    ASSERT_TRUE(StepUntil(run.game(), HomeShown, 200));
    EXPECT_EQ(Dorvel::SecurePrefs::GetString("language"), "KO");
    EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Game"));
}

// The cloud buttons are never offered, and a consent form that cannot be shown falls back to the
// privacy page in the browser.
TEST(SettingsScreen, CloudButtonsHiddenAndConsentFallsBackToThePrivacyPage) {
    SettingsRun run;
    ASSERT_NO_FATAL_FAILURE(run.Open());
    auto* s = SettingsController::Instance();
    EXPECT_FALSE(s->panelSaveLoad->activeSelf());
    EXPECT_FALSE(s->buttonDelete->activeSelf());
    EXPECT_EQ(SettingsController::PrivacyUrl(), "https://publisher.waterline.invalid/privacy/");
    Engine::Platform::ClearOpenedUrls();
    Click(run.game(), s->buttonPrivacy->gameObject());
    run.game().Step(3);
    EXPECT_EQ(Engine::Platform::openedUrls(), (std::vector<std::string>{SettingsController::PrivacyUrl()}));
    EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded("Settings")) << "the screen stays open";
}

}  // namespace
