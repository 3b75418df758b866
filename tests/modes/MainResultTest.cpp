#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>

#include <stdlib.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/services/OutsideServices.h"
#include "engine/services/ServiceRecord.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "economy/wallet/Wallet.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PopupAlert.h"
#include "engine/ui/Canvas.h"
#include "monetisation/ads/AdMessages.h"
#include "puzzle/drawing/DrawController.h"
#include "modes/standard/FillBonusPanel.h"
#include "modes/standard/MainFlowView.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelReplay.h"
#include "rewards/offers/CompleteStarsController.h"
#include "rewards/offers/RewardedVideo.h"
#include "tests/support/GameHarness.h"

namespace {

using Water::Flows::Views::MainFlowView;
using Dorvel::SecurePrefs;

// Main level 1 with its ink budget changed, so that its answer leaves a chosen share of the ink.
std::string LevelOneWithInk(const std::string& ink) {
    auto text = Engine::Resources::LoadText("Levels/main/level_1");
    EXPECT_TRUE(text.has_value());
    return std::regex_replace(text.value_or(""), std::regex("\"ink\":[0-9.]+"), "\"ink\":" + ink);
}

class MainResult : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<Testing::GameHarness>(); }
    void TearDown() override {
        Water::Rewards::RewardedVideo::show = nullptr;
        Water::Rewards::RewardedVideo::isAvailable = nullptr;
        game.reset();
    }

    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) game->Step();
        return done();
    }
    // A real press and release on an interface object's centre.
    void Click(Engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->activeInHierarchy()) << go->name();
        const Engine::Vec2 at = go->transform()->position();
        Engine::Input::InjectPointerDown(at);
        game->Step();
        Engine::Input::InjectPointerUp(at);
        game->Step();
    }
    // Wins the level text by its own hints and hands back the level screen.
    MainFlowView* Win(const std::string& levelText) {
        auto result = Water::LevelReplay::Run([&] { game->Step(1); }, levelText, {});
        EXPECT_TRUE(result.won);
        auto* controller = Water::GameController::Instance();
        return controller ? dynamic_cast<MainFlowView*>(controller->view()) : nullptr;
    }
    // The fill bonus of a first win: waits for its coin offer and declines it.
    void DeclineFillBonus(MainFlowView* view) {
        auto* panel = view->fillBonus();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(StepUntil([&] { return panel->panelFillBonusButtonClaimCoinsDecline->gameObject()->activeInHierarchy(); }, 60 * 8));
        game->Step(30);  // it pops in
        Click(panel->panelFillBonusButtonClaimCoinsDecline->gameObject());
    }

    std::unique_ptr<Testing::GameHarness> game;
};

// The same, with a new game made by each case.
class MainResultCases : public MainResult {
protected:
    void SetUp() override { setenv("WATERLINE_AD_DURATION", "1", 1); }
    void TearDown() override {
        unsetenv("WATERLINE_AD_DURATION");
        MainResult::TearDown();
    }
};

// The whole road of a first win: stars, next level, level reward and bottle in the save, three stars
// revealed with Next, and Next opening level 2.
TEST_F(MainResult, AFirstWinRecordsEverythingAndNextOpensTheNextLevel) {
    MainFlowView* view = Win(*Engine::Resources::LoadText("Levels/main/level_1"));
    ASSERT_NE(view, nullptr);
    auto& progress = Water::LevelDirectory::Instance()->progress();
    ASSERT_TRUE(StepUntil([&] { return view->fillBonus()->isShown(); }, 60 * 6)) << "a first win fills the bottle";
    EXPECT_EQ(progress.GetLevelStars(1), 3);
    EXPECT_EQ(progress.CurrentLevel(), 2);
    EXPECT_EQ(SecurePrefs::GetInt("fill_bonus"), 12);
    EXPECT_FALSE(view->panelGame->activeSelf()) << "the in-level controls are gone";
    DeclineFillBonus(view);
    ASSERT_TRUE(StepUntil([&] { return view->resultSequenceDone(); }, 60 * 20));
    EXPECT_EQ(view->starsRevealed(), 3);
    EXPECT_GT(view->fillBonus()->dropsSpawned(), 0) << "real drops were poured";
    EXPECT_EQ(SecurePrefs::GetInt("coins"), 25) << "the level reward";
    EXPECT_TRUE(view->buttonNextLevel->gameObject()->activeInHierarchy());
    Engine::WeakRef<Water::GameController> first(Water::GameController::Instance());
    Click(view->buttonNextLevel->gameObject());
    ASSERT_TRUE(StepUntil([&] {
        auto* g = Water::GameController::Instance();
        return !first && g && g->isReady();
    }, 60 * 5));
    EXPECT_EQ(Water::GameController::selectedLevel(), 2);
}

// The level screen's coin pill shows the wallet and follows it while the level runs.
TEST_F(MainResult, TheCoinPillShowsTheWallet) {
    ASSERT_TRUE(StepUntil([] { auto* g = Water::GameController::Instance(); return g && g->isReady(); }, 120));
    auto* view = dynamic_cast<MainFlowView*>(Water::GameController::Instance()->view());
    ASSERT_NE(view, nullptr);
    auto* amount = view->panelCoins ? view->panelCoins->GetComponentInChildren<Engine::UI::Text>() : nullptr;
    ASSERT_NE(amount, nullptr);
    Water::Wallet::AddCoins(1234 - Water::Wallet::Coins(), "test");
    game->Step(2);
    EXPECT_EQ(amount->text(), "1234");
    Water::Wallet::AddCoins(-34, "test");
    game->Step(2);
    EXPECT_EQ(amount->text(), "1200");
}

// A replay of a starred level never feeds the bottle again.
TEST_F(MainResult, AReplayOfAStarredLevelSkipsTheFillBonus) {
    // Once the game has started its first level, the store is read and stays.
    ASSERT_TRUE(StepUntil([] { auto* g = Water::GameController::Instance(); return g && g->isReady(); }, 120));
    Water::LevelDirectory::Instance()->progress().CompleteLevel(1, 3, 1.0f);
    MainFlowView* view = Win(*Engine::Resources::LoadText("Levels/main/level_1"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(StepUntil([&] { return view->resultSequenceDone(); }, 60 * 20));
    EXPECT_FALSE(view->fillBonus()->isShown());
    EXPECT_EQ(view->fillBonus()->dropsSpawned(), 0);
    EXPECT_EQ(SecurePrefs::GetInt("fill_bonus"), 0);
}

// The two-star offer with the ad stand-in's default outcome (watched): a paid video stores and
// reveals three stars; skipping (by the button and the back key at once) answers once and keeps two.
TEST_F(MainResultCases, TheTwoStarOfferStoresAndShowsThreeStarsOnlyWhenWatched) {
    struct Case {
        bool watch;
        int stored;
        int revealed;
    };
    for (Case c : {Case{true, 3, 3}, Case{false, 2, 2}}) {
        SCOPED_TRACE(c.watch ? "watched" : "skipped");
        game.reset();  // one game per process at a time
        game = std::make_unique<Testing::GameHarness>();
        game->Step();
        // The answer leaves half of this budget: two stars.
        MainFlowView* view = Win(LevelOneWithInk("0.87"));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(StepUntil([] { return Water::Rewards::CompleteStarsController::Instance() != nullptr; }, 60 * 4))
            << Water::LevelDirectory::Instance()->progress().GetLevelStars(1);
        auto* popup = Water::Rewards::CompleteStarsController::Instance();
        EXPECT_EQ(Water::LevelDirectory::Instance()->progress().GetLevelStars(1), 2);
        game->Step(120);  // the intro
        if (c.watch) {
            Click(popup->buttonWatchVideo);
        } else {
            // The skip button and the back key in the same frame: one answer.
            Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
            game->Step();
            Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
            popup->Back();
            game->Step();
        }
        ASSERT_TRUE(StepUntil([] { return !Engine::SceneManager::IsSceneLoaded("CompleteStars"); }, 60 * 6))
            << "a watched video (the stand-in's placeholder runs its countdown) or the back key closes the popup";
        EXPECT_EQ(SecurePrefs::GetLong("tracker_collect_star_watch"), c.watch ? 1 : 0);
        EXPECT_EQ(SecurePrefs::GetLong("tracker_collect_star_icon"), 1);
        ASSERT_TRUE(StepUntil([&] { return view->fillBonus()->isShown(); }, 60 * 6));
        DeclineFillBonus(view);
        ASSERT_TRUE(StepUntil([&] { return view->resultSequenceDone(); }, 60 * 20));
        EXPECT_EQ(Water::LevelDirectory::Instance()->progress().GetLevelStars(1), c.stored);
        EXPECT_EQ(view->starsRevealed(), c.revealed);
    }
}

// The level reward is stored with the win: a window closed, or a Retry pressed, before the bottle pours
// still finds the 25 coins in the save, and the bottle then flies them in without paying twice.
TEST_F(MainResultCases, TheLevelRewardIsSavedWithTheWin) {
    for (bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "retried" : "closed");
        const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                             ("waterline-reward-" + std::to_string(getpid()) + (retry ? "-retry" : "-close"));
        std::filesystem::remove_all(folder);
        Testing::GameHarness::Options options;
        options.dataDir = folder.string();
        game.reset();
        game = std::make_unique<Testing::GameHarness>(options);
        game->Step();
        MainFlowView* view = Win(*Engine::Resources::LoadText("Levels/main/level_1"));
        ASSERT_NE(view, nullptr);
        game->Step(10);  // the sequence has begun; the bottle has not poured yet
        EXPECT_FALSE(view->fillBonus()->isShown());
        EXPECT_EQ(Water::Wallet::Coins(), 25);
        auto* coinsText = view->panelCoins ? view->panelCoins->GetComponentInChildren<Engine::UI::Text>() : nullptr;
        ASSERT_NE(coinsText, nullptr);
        EXPECT_EQ(coinsText->text(), "0") << "the counter keeps the reward back until it flies in";
        if (retry) {
            Engine::WeakRef<Water::GameController> won(Water::GameController::Instance());
            view->Retry();
            ASSERT_TRUE(StepUntil([&] {
                auto* g = Water::GameController::Instance();
                return !won && g && g->isReady();
            }, 60 * 6));
            EXPECT_EQ(Water::Wallet::Coins(), 25);
        }
        game->Close();
        game = std::make_unique<Testing::GameHarness>(options);
        ASSERT_TRUE(StepUntil([] { return SecurePrefs::IsInitialized(); }, 30));
        EXPECT_EQ(Water::Wallet::Coins(), 25);
        EXPECT_EQ(Water::LevelDirectory::Instance()->progress().GetLevelStars(1), 3);
        game.reset();
        std::filesystem::remove_all(folder);
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(folder.string() + ".prefs.json"), ec);
    }
}

// Home or Retry after a win is no abandoned and no failed level; Home in an unfinished level is an
// abandoned one. The publisher's player data follows the recorded result.
TEST_F(MainResultCases, LeavingAWonLevelIsNeitherAbandonedNorFailed) {
    struct Case {
        bool won;
        bool retry;
        int abandoned;
    };
    setenv("WATERLINE_AD_MEDIATION_INIT_DELAY", "0.1", 1);
    for (Case c : {Case{true, false, 0}, Case{true, true, 0}, Case{false, false, 1}}) {
        SCOPED_TRACE(std::string(c.won ? "won, " : "unfinished, ") + (c.retry ? "retry" : "home"));
        game.reset();
        game = std::make_unique<Testing::GameHarness>();
        ASSERT_TRUE(StepUntil([] { auto* g = Water::GameController::Instance(); return g && g->isReady(); }, 120));
        game->Step(30);  // the outside services are up
        MainFlowView* view = dynamic_cast<MainFlowView*>(Water::GameController::Instance()->view());
        if (c.won) {
            view = Win(*Engine::Resources::LoadText("Levels/main/level_1"));
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(StepUntil([&] { return view->fillBonus()->isShown(); }, 60 * 6));
            DeclineFillBonus(view);
            ASSERT_TRUE(StepUntil([&] { return view->resultSequenceDone(); }, 60 * 20));
            auto& publisher = Engine::PublisherAnalytics::Get();
            EXPECT_EQ(publisher.playerLevel(), 1);
            EXPECT_EQ(publisher.playerExperience(), 3);
        }
        ASSERT_NE(view, nullptr);
        Engine::WeakRef<Water::GameController> left(Water::GameController::Instance());
        if (c.won) Click((c.retry ? view->buttonResultRetry : view->buttonResultHome)->gameObject());
        else view->Home();
        ASSERT_TRUE(StepUntil([&] { return !left; }, 60 * 6));
        game->Step(5);
        int abandoned = 0, failed = 0;
        for (const auto& e : Engine::ServiceRecord::ReadAll(game->dataDir() / Engine::ServiceRecord::kFileName)) {
            if (e.service != "typedAnalytics") continue;
            auto is = [&e](const std::string& name) {
                for (const auto& [key, value] : e.parameters)
                    if (key == "name" && value == name) return true;
                return e.event == name;
            };
            abandoned += is("levelAbandoned");
            failed += is("levelFailed");
        }
        EXPECT_EQ(abandoned, c.abandoned);
        EXPECT_EQ(failed, 0);
    }
    unsetenv("WATERLINE_AD_MEDIATION_INIT_DELAY");
}

// With no video to be had the hint button greys, and a press on it says so ("whoops") instead of
// doing nothing; nothing is spent and no hint is drawn.
TEST_F(MainResult, AGreyedVideoHintAnswersAPressWithTheNoVideoMessage) {
    Testing::GameHarness::Options options;
    options.playLevel = 6;  // past the free hints
    options.settings["adOutcome"] = "unavailable";
    game.reset();
    game = std::make_unique<Testing::GameHarness>(options);
    ASSERT_TRUE(StepUntil([] { auto* g = Water::GameController::Instance(); return g && g->isReady(); }, 120));
    game->Step(60);  // the indicator has checked
    auto* view = dynamic_cast<MainFlowView*>(Water::GameController::Instance()->view());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->buttonHintVideo->activeInHierarchy()) << "no hints in stock: the video face";
    auto* group = view->buttonHint->GetComponent<Engine::UI::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_LT(group->alpha, 0.5f) << "greyed";
    const int before = Qel::AdMessages::shownCount();
    Click(view->buttonHint->gameObject());
    game->Step(2);
    EXPECT_EQ(Qel::AdMessages::shownCount(), before + 1);
    EXPECT_TRUE(Water::PopupAlert::IsVisible());
    EXPECT_FALSE(Water::DrawController::Instance()->IsHintShown());
    EXPECT_EQ(Water::Wallet::Coins(), 0);
}

}  // namespace
