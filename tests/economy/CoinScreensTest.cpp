#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "economy/currency/PanelCurrency.h"
#include "economy/screens/NotEnoughCoinsController.h"
#include "economy/screens/ShopController.h"
#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/PopupAlert.h"
#include "puzzle/level/LevelDirectory.h"
#include "shell/AppController.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;
using Dorvel::SecurePrefs;
using Water::AppController;
using Water::NotEnoughCoinsController;
using Water::ShopController;
using Water::Wallet;

bool Loaded(const char* scene) { return Engine::SceneManager::IsSceneLoaded(scene); }

bool ShopShown() { return ShopController::Instance() && Loaded(ShopController::kSceneName) && FadeIdle(); }

std::int64_t Counter(const char* key) { return SecurePrefs::GetLong(key); }

// The home screen of a player past level 1 with 500 coins; ads are watched to the end.
class CoinScreens : public ::testing::Test {
protected:
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
        ("waterline-coins-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<Testing::GameHarness> game;

    void SetUp() override {
        std::filesystem::remove_all(folder);
        {
            // Level 1 won, so that the game does not go straight into a level.
            Testing::GameHarness first(HomeRun(folder.string()));
            first.Step();
            auto& progress = Water::LevelDirectory::Instance()->progress();
            progress.CompleteLevel(1, 3, 0.0f);
            progress.ChooseLevel(2);
            first.Close();
        }
        Testing::GameHarness::Options o = HomeRun(folder.string());
        o.settings["adOutcome"] = "watch";
        o.settings["adLoadDelay"] = "0.1";
        o.settings["adDuration"] = "0.2";
        game = std::make_unique<Testing::GameHarness>(o);
        ASSERT_TRUE(StepUntil(*game, HomeShown, 600));
        Wallet::AddCoins(500 - Wallet::Coins(), "test");
        ASSERT_TRUE(StepUntil(*game, [] { return AppController::IsRewardedAdAvailable(); }, 300));
    }
    void TearDown() override {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::remove(std::filesystem::path(folder.string() + ".prefs.json"), ec);
    }

    // A feature whose price the player cannot pay asks for the popup, as the launcher's callers do.
    void BuyOrAskForCoins(std::int64_t price, std::function<void()> onReward) {
        if (Wallet::Coins() >= price) {
            Wallet::AddCoins(-price, "test_item");
            return;
        }
        AppController::Instance()->ShowNotEnoughCoins(std::move(onReward));
        ASSERT_TRUE(StepUntil(*game, [] { return NotEnoughCoinsController::Instance() != nullptr; }, 60));
        game->Step(60);  // the opening animation
    }

    // Waits for the reward box and presses its one button.
    void AnswerRewardBox() {
        ASSERT_TRUE(StepUntil(*game, [] { return Water::PopupAlert::IsVisible(); }, 300));
        auto* box = Engine::FindObjectOfType<Water::PopupAlert>();
        ASSERT_NE(box, nullptr);
        Click(*game, box->buttons[0]->gameObject());
        EXPECT_FALSE(Water::PopupAlert::IsVisible());
    }
};

// Short of coins: the popup opens, its shop button lays the shop over it, Escape closes the shop
// (clearing the open-shop mark) and then the popup.
TEST_F(CoinScreens, ShortPurchaseOpensPopupWhoseButtonOpensTheShopAndEscapeClosesEach) {
    ASSERT_NO_FATAL_FAILURE(BuyOrAskForCoins(5000, {}));
    auto* popup = NotEnoughCoinsController::Instance();
    EXPECT_EQ(popup->buttonWatchVideoText->text(), "Get 500");
    EXPECT_EQ(Wallet::Coins(), 500);

    Click(*game, popup->buttonShop->gameObject());
    ASSERT_TRUE(StepUntil(*game, ShopShown, 200));
    EXPECT_TRUE(AppController::isShopOpen());
    EXPECT_TRUE(Loaded(NotEnoughCoinsController::kSceneName)) << "the popup stays below the shop";
    EXPECT_EQ(ShopController::Instance()->watchVideoRewardText[0]->text(), "+500 COINS");

    PressBack(*game);
    ASSERT_TRUE(StepUntil(*game, [] { return !Loaded(ShopController::kSceneName) && FadeIdle(); }, 200));
    EXPECT_FALSE(AppController::isShopOpen());
    EXPECT_TRUE(Loaded(NotEnoughCoinsController::kSceneName)) << "one Escape closes only the shop";

    PressBack(*game);
    ASSERT_TRUE(StepUntil(*game, [] { return !Loaded(NotEnoughCoinsController::kSceneName); }, 60));
    EXPECT_TRUE(HomeShown());
}

struct PopupVideoCase {
    std::int32_t tunable;
    const char* label;
};

class PopupVideo : public CoinScreens, public ::testing::WithParamInterface<PopupVideoCase> {};

// The popup's video pays the amount fixed when it opened, once: the caller's callback runs before the
// coins arrive, the popup closes and the reward box tells the amount.
TEST_P(PopupVideo, PaysTheOpeningAmountOnceAfterTheCallback) {
    const PopupVideoCase c = GetParam();
    Dorvel::RemoteVars::ForceSet("shopRVReward", c.tunable);
    std::int64_t coinsWhenCalledBack = -1;
    ASSERT_NO_FATAL_FAILURE(BuyOrAskForCoins(5000, [&] { coinsWhenCalledBack = Wallet::Coins(); }));
    auto* popup = NotEnoughCoinsController::Instance();
    EXPECT_EQ(popup->buttonWatchVideoText->text(), c.label);
    Dorvel::RemoteVars::ForceSet("shopRVReward", std::int32_t{999});  // later changes do not reach an open popup
    const std::int64_t watched = Counter("tracker_store_video_watch");

    Click(*game, popup->buttonWatchVideo->gameObject());
    ASSERT_TRUE(StepUntil(*game, [] { return Wallet::Coins() > 500; }, 300));
    EXPECT_EQ(coinsWhenCalledBack, 500);
    EXPECT_EQ(Wallet::Coins(), 500 + c.tunable);
    EXPECT_EQ(Counter("tracker_store_video_watch"), watched + 1);
    ASSERT_NO_FATAL_FAILURE(AnswerRewardBox());
    game->Step(120);  // the fly effect lands; nothing pays twice
    EXPECT_EQ(Wallet::Coins(), 500 + c.tunable);
    EXPECT_FALSE(Loaded(NotEnoughCoinsController::kSceneName));
}

INSTANTIATE_TEST_SUITE_P(Tunable, PopupVideo,
                         ::testing::Values(PopupVideoCase{500, "Get 500"}, PopupVideoCase{250, "Get 250"}),
                         [](const auto& info) { return std::to_string(info.param.tunable); });

// The shop's video: seen and pressed counters, the coins in the wallet and saved before the box is
// answered, paid once; the counter on screen catches up through the fly effect.
TEST_F(CoinScreens, ShopVideoPaysOnceAndTheCounterCatchesUp) {
    const std::int64_t icon = Counter("tracker_store_video_icon"), push = Counter("tracker_store_video_push"),
                       watch = Counter("tracker_store_video_watch");
    AppController::Instance()->OpenShop();
    ASSERT_TRUE(StepUntil(*game, ShopShown, 200));
    auto* shop = ShopController::Instance();
    EXPECT_TRUE(shop->isButtonWatchVideoVisible);
    EXPECT_EQ(Counter("tracker_store_video_icon"), icon + 1);
    ASSERT_NE(shop->panelCoins, nullptr);
    EXPECT_EQ(shop->panelCoins->valueText->text(), "500");

    Click(*game, shop->buttonWatchVideo[0]->gameObject());
    EXPECT_EQ(Counter("tracker_store_video_push"), push + 1);
    ASSERT_TRUE(StepUntil(*game, [] { return Water::PopupAlert::IsVisible(); }, 300));
    EXPECT_EQ(Wallet::Coins(), 1000);
    EXPECT_EQ(Counter("tracker_store_video_watch"), watch + 1);
    EXPECT_EQ(Counter("tracker_store_video_icon"), icon + 1) << "counted once per visit";
    game->Step(10);
    EXPECT_EQ(shop->panelCoins->valueText->text(), "500") << "the counter waits for the flying coins";

    ASSERT_NO_FATAL_FAILURE(AnswerRewardBox());
    ASSERT_TRUE(StepUntil(*game, [&] { return shop->panelCoins->valueText->text() == "1000"; }, 400));
    game->Step(60);
    EXPECT_EQ(Wallet::Coins(), 1000);

    Engine::Platform::ClearOpenedUrls();
    Click(*game, shop->buttonTerms->gameObject());
    Click(*game, shop->buttonPrivacy->gameObject());
    EXPECT_EQ(Engine::Platform::openedUrls(),
              (std::vector<std::string>{"https://publisher.waterline.invalid/terms/", "https://publisher.waterline.invalid/privacy/"}));
}

// With no coin counter anywhere the video still pays, and the box's fly effect has no target.
TEST_F(CoinScreens, ShopWithoutACounterStillPays) {
    AppController::Instance()->OpenShop();
    ASSERT_TRUE(StepUntil(*game, ShopShown, 200));
    const auto counters = Water::PanelCoins::activePanelCoins();  // disabling one changes the list
    for (const auto& counter : counters)
        if (auto* c = counter.get()) c->gameObject()->SetActive(false);
    ASSERT_EQ(Water::PanelCoins::Instance(), nullptr);

    Click(*game, ShopController::Instance()->buttonWatchVideo[0]->gameObject());
    ASSERT_NO_FATAL_FAILURE(AnswerRewardBox());
    game->Step(120);
    EXPECT_EQ(Wallet::Coins(), 1000);
    PressBack(*game);
    ASSERT_TRUE(StepUntil(*game, [] { return !Loaded(ShopController::kSceneName) && FadeIdle(); }, 200));
    EXPECT_FALSE(AppController::isShopOpen());
}

}  // namespace
