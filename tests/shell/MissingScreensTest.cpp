#include <gtest/gtest.h>

#include <string>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/screens/CosmeticController.h"
#include "economy/screens/CosmeticTile.h"
#include "economy/wallet/Wallet.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "foundation/host/QelController.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PopupAlert.h"
#include "foundation/ui/widgets/TabGroup.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/HiddenFromBuild.h"

namespace {

using namespace ShellTesting;
using Dorvel::SecurePrefs;

int Mentions(const Engine::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& e : log.entries()) n += e.message.find(text) != std::string::npos;
    return n;
}

bool InputFree() {
    auto* host = Qel::QelController::Instance();
    return host && host->IsInputEnabled() && FadeIdle();
}

// The home buttons in a build without their screens: nothing visible happens, nothing is used
// up, each is logged once, and the player still plays and quits.
TEST(MissingScreens, ChallengesAndTheFreeSpinLeaveTheHomeScreenUsable) {
    HomeAfterFirstWin run("missinghome");
    Testing::GameHarness& game = run.game();
    Testing::HideFromBuild({"Challenges", "Gacha"});
    ASSERT_TRUE(StepUntil(game, HomeShown, 900));
    Engine::LogCapture log;
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(game.Tap("Challenges"));
        game.Step(60);
        EXPECT_FALSE(Engine::SceneManager::GetSceneByName("Challenges"));
        EXPECT_EQ(Engine::SceneManager::sceneCount(), 1);
        EXPECT_TRUE(HomeShown()) << "the home screen stays on, no fade over it";
        EXPECT_TRUE(InputFree());
    }
    EXPECT_EQ(Mentions(log, "scene Challenges "), 1) << "logged once";

    // A spin that is there to take is kept for when the wheel is.
    auto* home = Water::MainController::Instance();
    home->isFreeSpinAvailable = true;
    const bool hadDay = SecurePrefs::HasKey("free_spin_day");
    ASSERT_TRUE(game.Tap("FreeSpin"));
    game.Step(60);
    EXPECT_EQ(SecurePrefs::HasKey("free_spin_day"), hadDay) << "the day's spin is not used up";
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("Gacha"));
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 1) << "nothing stays loaded, so the quit box can still open";
    EXPECT_TRUE(HomeShown());
    EXPECT_EQ(Mentions(log, "scene Gacha "), 1);

    ASSERT_TRUE(game.Tap("Play"));
    ASSERT_TRUE(StepUntil(game, LevelReady, 600)) << "the player goes on";
    ASSERT_TRUE(game.Tap("ButtonHome"));
    ASSERT_TRUE(StepUntil(game, HomeShown, 900));
    PressBack(game);
    EXPECT_TRUE(Water::PopupAlert::IsVisible()) << "and can quit";
}

// The shop opened over the skin screen by a skin the player cannot afford: the back key closes the
// shop alone, and the skin screen's own Back and back key still work afterwards.
TEST(MissingScreens, TheBackKeyClosesTheShopOverTheSkinsAloneAndBothStillClose) {
    HomeAfterFirstWin run("shopoverskins");
    Testing::GameHarness& game = run.game();
    ASSERT_TRUE(StepUntil(game, HomeShown, 900));
    ASSERT_TRUE(game.Tap("Skins"));
    auto skinsShown = [] { return Water::CosmeticController::Instance() && FadeIdle(); };
    ASSERT_TRUE(StepUntil(game, skinsShown, 300));
    Water::CosmeticTile* dear = nullptr;
    for (Water::CosmeticTile* tile : Water::CosmeticController::Instance()->glassItems) {
        const auto& g = Water::Cosmetics::GetGlass(tile->id);
        if (g.price > 0 && !g.isRewardedVideo && !Water::Cosmetics::HasItem(Water::Cosmetics::Type::Glass, tile->id)) dear = tile;
    }
    ASSERT_NE(dear, nullptr);
    Water::Wallet::AddCoins(-Water::Wallet::Coins(), "test");
    Water::CosmeticController::Instance()->tabGroup->OpenTab(1);
    game.Step();
    dear->OnClick();
    ASSERT_TRUE(StepUntil(game, [] { return Engine::SceneManager::IsSceneLoaded("Shop") && FadeIdle(); }, 300));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        PressBack(game);
        ASSERT_TRUE(StepUntil(game, [] { return !Engine::SceneManager::GetSceneByName("Shop") && FadeIdle(); }, 300));
        EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded("Cosmetic")) << "the skins stay under the closed shop";
        EXPECT_TRUE(InputFree());
        if (round == 0) {  // and again: the shop opens and closes as often as the player likes
            Water::CosmeticController::Instance()->tabGroup->OpenTab(1);
            game.Step();
            dear->OnClick();
            ASSERT_TRUE(StepUntil(game, [] { return Engine::SceneManager::IsSceneLoaded("Shop") && FadeIdle(); }, 300));
        }
    }
    PressBack(game);
    EXPECT_TRUE(StepUntil(game, HomeShown, 300)) << "the skin screen's back key still works";
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 1);
}

}  // namespace
