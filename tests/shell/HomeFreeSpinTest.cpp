#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "economy/wallet/Wallet.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PopupAlert.h"
#include "rewards/gacha/GachaController.h"
#include "rewards/offers/RewardedVideo.h"
#include "shell/AppController.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ServerWait.h"

using Dorvel::SecurePrefs;
using Water::Rewards::GachaController;

namespace {

// The old home screen's daily free spin over a save past level 1, against a loopback day server at day 1.
class HomeFreeSpin : public ::testing::Test {
protected:
    void SetUp() override {
        server.Route("GET", "/day", [](const Testing::LoopbackServer::Request&) { return Testing::LoopbackServer::Reply{200, R"({"d":1,"r":3600})"}; });
        ASSERT_TRUE(server.Start());
        home = std::make_unique<ShellTesting::HomeAfterFirstWin>("freespin");
        Reboot();
    }
    void TearDown() override { home.reset(); }

    // A new run over the same data folder, on the home screen with the day known.
    void Reboot() {
        home->harness.reset();
        Testing::GameHarness::Options o = ShellTesting::HomeRun(home->folder.string());
        o.settings["dayServiceUrl"] = server.url();
        home->harness = std::make_unique<Testing::GameHarness>(o);
        ASSERT_TRUE(ShellTesting::StepUntil(game(), ShellTesting::HomeShown, 60 * 10));
        auto* app = Water::AppController::Instance();
        Testing::WaitForServer([app] { return app->CurrentSubscriptionInfoState() == Water::SubscriptionInfoState::Ready; },
                               [this] { game().Step(); });
        ASSERT_EQ(app->SubscriptionRedeemDayIndex(), 1);
        Water::MainController::Instance()->UpdateUI(true);
    }
    Testing::GameHarness& game() { return home->game(); }
    GachaController* OpenFreeSpin() {
        auto* main = Water::MainController::Instance();
        EXPECT_TRUE(main->isFreeSpinAvailable);
        ShellTesting::Click(game(), main->buttonFreeSpin->gameObject());
        ShellTesting::StepUntil(game(), [] { return GachaController::Instance() && ShellTesting::FadeIdle(); }, 120);
        return GachaController::Instance();
    }

    Testing::LoopbackServer server;
    std::unique_ptr<ShellTesting::HomeAfterFirstWin> home;
};

// The day is stored with the prize: a run that ends mid-spin keeps the free spin for the next run.
TEST_F(HomeFreeSpin, ASpinCutOffBeforeItPaysKeepsTheDay) {
    GachaController* wheel = OpenFreeSpin();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(SecurePrefs::GetLong("free_spin_day"), 0);
    const std::int64_t coins = Water::Wallet::Coins(), hints = Water::Wallet::Hints();
    ShellTesting::Click(game(), wheel->buttonSpin->gameObject());
    game().Step(60);
    ASSERT_FALSE(wheel->hasPaid());
    game().Close();

    Reboot();
    EXPECT_EQ(SecurePrefs::GetLong("free_spin_day"), 0);
    EXPECT_EQ(Water::Wallet::Coins() + Water::Wallet::Hints(), coins + hints);
    EXPECT_TRUE(Water::MainController::Instance()->isFreeSpinAvailable);
}

// A paid spin stores the day; Escape then closes the wheel, leaves nothing loaded, and the home
// screen's back key opens the quit box again. The day's spin is gone: the button says so.
TEST_F(HomeFreeSpin, APaidSpinStoresTheDayAndEscapeGivesTheHomeScreenBack) {
    GachaController* wheel = OpenFreeSpin();
    ASSERT_NE(wheel, nullptr);
    ShellTesting::Click(game(), wheel->buttonSpin->gameObject());
    ASSERT_TRUE(ShellTesting::StepUntil(game(), [&] { return wheel->hasPaid(); }, 60 * 9));
    EXPECT_EQ(SecurePrefs::GetLong("free_spin_day"), 1);
    ASSERT_TRUE(ShellTesting::StepUntil(game(), [&] { return !wheel->isSpinning; }, 60 * 4));
    // With no level loaded the video's level is the current main level of the progress store.
    Water::Rewards::VideoRequest asked;
    Water::Rewards::RewardedVideo::show = [&](const Water::Rewards::VideoRequest& r, std::function<void()>) { asked = r; };
    ShellTesting::Click(game(), wheel->buttonSpinAgain->gameObject());
    Water::Rewards::RewardedVideo::show = nullptr;
    EXPECT_EQ(asked.level, 2);
    EXPECT_EQ(asked.levelId, "10002");
    EXPECT_EQ(asked.placement2, "spin_again");
    ShellTesting::PressBack(game());
    ASSERT_TRUE(ShellTesting::StepUntil(game(), [] { return !Engine::SceneManager::IsSceneLoaded("Gacha"); }, 30));
    EXPECT_FALSE(Water::PopupAlert::IsVisible());
    ShellTesting::PressBack(game());
    EXPECT_TRUE(Water::PopupAlert::IsVisible()) << "the quit box";
}

// No day known: the day server holds its answer back (as one that never answers does, and as the shipped
// address that answers nothing ends in). The button counts down no time instead of promising a load, a
// press tells the player the spin is not ready in a box that its button closes, and nothing is opened or
// spent; the home screen goes on as before.
TEST(HomeFreeSpinWithoutDay, APressSaysNotReadyAndTheBoxCloses) {
    Testing::LoopbackServer server;
    server.Route("GET", "/day", [](const Testing::LoopbackServer::Request&) {
        return Testing::LoopbackServer::Reply{200, R"({"d":1,"r":3600})", "application/json", 600};
    });
    ASSERT_TRUE(server.Start());
    ShellTesting::HomeAfterFirstWin home("nodayspin");
    home.harness.reset();
    const char* shots = std::getenv("WATERLINE_SHOTS");  // pictures of the button and the box, for looking at
    Testing::GameHarness::Options o = ShellTesting::HomeRun(home.folder.string(), shots != nullptr);
    o.settings["dayServiceUrl"] = server.url();
    home.harness = std::make_unique<Testing::GameHarness>(o);
    Testing::GameHarness& game = home.game();
    ASSERT_TRUE(ShellTesting::StepUntil(game, ShellTesting::HomeShown, 60 * 10));
    game.Step(60);
    auto* main = Water::MainController::Instance();
    main->UpdateUI(true);
    ASSERT_NE(Water::AppController::Instance()->CurrentSubscriptionInfoState(), Water::SubscriptionInfoState::Ready);
    EXPECT_FALSE(main->isFreeSpinAvailable);
    ASSERT_TRUE(main->buttonFreeSpinTimerText->gameObject()->activeInHierarchy());
    EXPECT_EQ(main->buttonFreeSpinTimerText->text(), "00:00:00");
    if (shots) game.app().SaveScreenshot(std::string(shots) + "/home_spin_no_day.png");

    ShellTesting::Click(game, main->buttonFreeSpin->gameObject());
    game.Step(30);
    auto boxes = Engine::FindObjectsOfType<Water::PopupAlert>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->textMessage->text(), Dorvel::Localization::GetText("vip_not_ready"));
    if (shots) game.app().SaveScreenshot(std::string(shots) + "/home_spin_no_day_box.png");
    EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Gacha"));
    EXPECT_FALSE(SecurePrefs::HasKey("free_spin_day"));
    ShellTesting::Click(game, boxes[0]->buttons[0]->gameObject());
    ASSERT_TRUE(ShellTesting::StepUntil(game, [] { return !Water::PopupAlert::IsVisible() && ShellTesting::HomeShown(); }, 120));
    ShellTesting::PressBack(game);
    EXPECT_TRUE(Water::PopupAlert::IsVisible()) << "the quit box";
}

}  // namespace
