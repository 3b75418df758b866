/*
 * Wins level 1 in the running game and checks the prizes that follow, with the outcome of the
 * videos chosen at Boot. Preferences and owned items are set up between Boot and the win, because
 * the result picks its prize from them. The cosmetic tests decline the bottle's offer to get to
 * the result's buttons, while the bottle test claims it and follows the popup scene back to the
 * result. The last test opens that popup alone, through the static id and callback it shares with
 * its opener.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/currency/PanelCurrency.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/core/Log.h"
#include "foundation/host/QelController.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PopupAlert.h"
#include "modes/standard/FillBonusPanel.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "modes/standard/MainFlowView.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelReplay.h"
#include "rewards/fill/FillBonusRewardController.h"
#include "tests/support/GameHarness.h"

namespace {

using Dorvel::SecurePrefs;
using Water::Cosmetics;
using Water::Flows::Views::MainFlowView;

// The prizes of a won main level: the cosmetic free prize and the full bottle's water popup, over the
// real game with the ad stand-in deciding the videos.
class ResultPrize : public ::testing::Test {
protected:
    // The outcome, "watch" or "decline" in these tests, is fixed for the life of the harness, so a
    // case that needs another one has to boot again.
    void Boot(const std::string& adOutcome) {
        Testing::GameHarness::Options options;
        options.settings = {{"adOutcome", adOutcome}, {"adDuration", "1"}, {"adLoadDelay", "0.2"}};
        game = std::make_unique<Testing::GameHarness>(options);
        ASSERT_TRUE(StepUntil([] { auto* g = Water::GameController::Instance(); return g && g->isReady(); }, 120));
    }
    // The game is taken down here, while the fixture is still whole, and not left to the fixture's
    // destructor.
    void TearDown() override { game.reset(); }

    // One step at most per round and a last test after the loop: with 60 frames, a condition that
    // turns true on the 60th step still succeeds.
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) game->Step();
        return done();
    }
    // An inactive or missing object fails here with its name where there is one, so a press that
    // could not have landed is not mistaken for a button that does nothing.
    void Click(Engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->activeInHierarchy()) << go->name();
        const Engine::Vec2 at = go->transform()->position();
        Engine::Input::InjectPointerDown(at);
        game->Step();
        Engine::Input::InjectPointerUp(at);
        game->Step();
    }
    // The key stays down for one whole frame and its release gets a frame of its own, so two calls
    // in a row count as two presses.
    void Escape() {
        Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
        game->Step();
        Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
        game->Step();
    }
    // Null means there was no controller or its view was not the main level's; a replay that did
    // not win is recorded as a failure but still returns the view.
    MainFlowView* WinLevelOne() {
        auto result = Water::LevelReplay::Run([&] { game->Step(1); }, *Engine::Resources::LoadText("Levels/main/level_1"), {});
        EXPECT_TRUE(result.won);
        auto* controller = Water::GameController::Instance();
        return controller ? dynamic_cast<MainFlowView*>(controller->view()) : nullptr;
    }
    // The button may take up to 8 seconds to turn active, and it is pressed half a second after
    // that, not on its first frame.
    void DeclineFillBonus(MainFlowView* view) {
        auto* panel = view->fillBonus();
        ASSERT_TRUE(StepUntil([&] { return panel->panelFillBonusButtonClaimCoinsDecline->gameObject()->activeInHierarchy(); }, 60 * 8));
        game->Step(30);
        Click(panel->panelFillBonusButtonClaimCoinsDecline->gameObject());
    }

    std::unique_ptr<Testing::GameHarness> game;
};

// The rotation names the kind; the result shows that kind's button with the skin's picture and price,
// and a watched video grants, equips and saves the skin and takes the button away. A declined video
// grants nothing and keeps the button.
TEST_F(ResultPrize, TheCosmeticPrizeIsShownByItsKindAndGrantedOnlyForAWatchedVideo) {
    struct Case {
        const char* cycle;
        Cosmetics::Type type;
        const char* outcome;
        bool granted;
    };
    // Glass runs with both outcomes, so the declined case differs from the first in nothing but
    // the video; pencil runs the granted path for the other kind.
    const Case cases[] = {{"3", Cosmetics::Type::Glass, "watch", true},
                          {"4", Cosmetics::Type::Pencil, "watch", true},
                          {"3", Cosmetics::Type::Glass, "decline", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cycle) + " " + c.outcome);
        // The old game is dropped before Boot builds the next, since the assignment in Boot would
        // otherwise keep both for a moment.
        game.reset();
        Boot(c.outcome);
        SecurePrefs::SetString("free_prize_cycle", c.cycle);
        SecurePrefs::SetInt("free_prize_cycle_index", 0);
        MainFlowView* view = WinLevelOne();
        ASSERT_NE(view, nullptr);
        DeclineFillBonus(view);
        ASSERT_TRUE(StepUntil([&] { return view->resultSequenceDone(); }, 60 * 20));
        const bool glass = c.type == Cosmetics::Type::Glass;
        Engine::GameObject* button = (glass ? view->buttonFreeGlass : view->buttonFreePencil)->gameObject();
        EXPECT_TRUE(button->activeInHierarchy());
        EXPECT_FALSE(view->buttonGacha->gameObject()->activeInHierarchy());
        EXPECT_EQ(view->freePrizeType, static_cast<int>(c.type));
        // The id is copied now, before the press, because the checks after the video still need to
        // know which skin was on offer.
        const std::string id = view->freePrizeId;
        ASSERT_NE(Cosmetics::Find(c.type, id), nullptr) << id;
        // The skin on offer must not be owned yet, otherwise the ownership check after the video
        // would prove nothing.
        EXPECT_FALSE(Cosmetics::HasItem(c.type, id));
        EXPECT_GE(Cosmetics::Find(c.type, id)->GetPrice(), glass ? 2000 : 1000);
        Engine::UI::Image* picture = glass ? view->buttonFreeGlassImage : view->buttonFreePencilImage;
        EXPECT_NE(picture->sprite(), nullptr);
        EXPECT_EQ(SecurePrefs::GetLong(glass ? "tracker_glass_prize_icon" : "tracker_pencil_prize_icon"), 1);

        Qel::QelController::Instance()->verboseLog = true;  // the granted video's reward record is logged
        // Verbose logging and the capture must both be on before the press, or the reward record
        // would be missed.
        Engine::LogCapture log;
        Click(button);
        game->Step(60 * 3);  // the video's placeholder runs its second and closes
        EXPECT_EQ(log.contains("\"name\":\"result_free_prize\""), c.granted) << "the reward record";
        EXPECT_EQ(log.contains("{\"amount\":1,\"name\":\"" + id + "\",\"type\":\"item\"}"), c.granted);
        // A press counts whatever the video's outcome, so the push counter is 1 in the declined
        // case too; the watch counter follows the grant.
        EXPECT_EQ(SecurePrefs::GetLong(glass ? "tracker_glass_prize_push" : "tracker_pencil_prize_push"), 1);
        EXPECT_EQ(SecurePrefs::GetLong(glass ? "tracker_glass_prize_watch" : "tracker_pencil_prize_watch"), c.granted ? 1 : 0);
        EXPECT_EQ(Cosmetics::HasItem(c.type, id), c.granted);
        const std::string used = glass ? Cosmetics::GetUsedGlass().id : Cosmetics::GetUsedPencil().id;
        // Compared as a truth value so that one line covers both outcomes: the skin is in use
        // after a watched video and is not after a declined one.
        EXPECT_EQ(used == id, c.granted);
        EXPECT_EQ(button->activeInHierarchy(), !c.granted);
        EXPECT_EQ(Water::PopupAlert::IsVisible(), c.granted) << "the reward message";
    }
}

// With every glass and pencil owned the cosmetic turn of the rotation offers the prize wheel.
TEST_F(ResultPrize, NoSkinLeftToGiveFallsBackToThePrizeWheel) {
    Boot("watch");
    // Everything is unlocked before the win, as the search for a skin to offer must already come
    // up empty when the result is built. The rotation still names the glass turn, "3", so the
    // wheel can only come from the fallback.
    for (const auto& glass : Cosmetics::allGlasses()) Cosmetics::UnlockItem(Cosmetics::Type::Glass, glass.id, "", false);
    for (const auto& pencil : Cosmetics::allPencils()) Cosmetics::UnlockItem(Cosmetics::Type::Pencil, pencil.id, "", false);
    SecurePrefs::SetString("free_prize_cycle", "3");
    SecurePrefs::SetInt("free_prize_cycle_index", 0);
    MainFlowView* view = WinLevelOne();
    ASSERT_NE(view, nullptr);
    DeclineFillBonus(view);
    ASSERT_TRUE(StepUntil([&] { return view->resultSequenceDone(); }, 60 * 20));
    EXPECT_TRUE(view->buttonGacha->gameObject()->activeInHierarchy());
    EXPECT_FALSE(view->buttonFreeGlass->gameObject()->activeInHierarchy());
    EXPECT_FALSE(view->buttonFreePencil->gameObject()->activeInHierarchy());
    EXPECT_EQ(SecurePrefs::GetLong("tracker_spinwheel_icon"), 1);
}

// A first full bottle: the level reward flies into the panel's coin counter, the free claim opens the
// water popup tinted in the won water; Use puts the water on, the back key only closes. Either way
// the popup answers once, the bottle panel closes and the result goes on.
TEST_F(ResultPrize, TheFullBottlePopupShowsTheWonWaterAndEquipsItOnlyOnUse) {
    for (bool use : {true, false}) {
        SCOPED_TRACE(use ? "use" : "back key");
        game.reset();
        Boot("watch");
        // Starting from 96, this one win is enough to bring up the first-time claim.
        SecurePrefs::SetInt("fill_bonus", 96);
        const std::string before = Cosmetics::GetUsedWater().id;
        MainFlowView* view = WinLevelOne();
        ASSERT_NE(view, nullptr);
        auto* panel = view->fillBonus();
        ASSERT_TRUE(StepUntil([&] { return panel->isShown(); }, 60 * 6));
        // Coins in flight are a passing state, so this wait has to come before the one for the
        // claim button; the later wait for 0 then shows that they landed and not that none ever
        // flew.
        ASSERT_TRUE(StepUntil([] { auto* c = Water::PanelCoins::Instance(); return c && c->valueToBeAdded > 0; }, 60 * 6))
            << "the level reward flies to the counter";
        ASSERT_TRUE(StepUntil([&] { return panel->panelFillBonusButtonClaimFirstTime->gameObject()->activeInHierarchy(); }, 60 * 8));
        // A copy, since the id is still compared after the popup and the bottle panel have closed.
        const std::string won = panel->fillBonusWaterReward;
        ASSERT_FALSE(won.empty());
        EXPECT_TRUE(StepUntil([] { return Water::PanelCoins::Instance()->valueToBeAdded == 0; }, 60 * 3)) << "every coin lands";
        // The counter gets one more frame after the last coin before its value is read.
        game->Step();
        EXPECT_EQ(Water::PanelCoins::Instance()->lastValue, 25) << "the counter shows the level reward";
        game->Step(30);
        // Dropping the events sent so far makes the first itemCollected found below the one from
        // this claim.
        Qel::PublisherAnalytics::ResetRun();
        Click(panel->panelFillBonusButtonClaimFirstTime->gameObject());
        ASSERT_TRUE(StepUntil([] { return Water::Rewards::FillBonusRewardController::Instance() != nullptr; }, 60 * 2));
        // No video reports the free bottle, so its own record goes out as an item collected.
        const auto& sent = Qel::PublisherAnalytics::sent();
        auto collected = std::find_if(sent.begin(), sent.end(), [](const auto& e) { return e.event == "itemCollected"; });
        ASSERT_NE(collected, sent.end());
        EXPECT_EQ(collected->name, "fill_bonus");
        EXPECT_EQ(collected->data["products"], Engine::Json::parse("[{\"name\":\"" + won + "\",\"kind\":\"item\",\"amount\":1}]"));
        auto* popup = Water::Rewards::FillBonusRewardController::Instance();
        game->Step(20);
        EXPECT_EQ(popup->water->color(), Cosmetics::GetWater(won).color);
        // Checked before Use or the back key, so the water has to count as claimed from the
        // opening of the popup, however it is closed.
        EXPECT_FALSE(Cosmetics::IsUnclaimed(Cosmetics::Type::Water, won));
        if (use) Click(popup->buttonUse->gameObject());
        else Escape();
        ASSERT_TRUE(StepUntil([] { return !Engine::SceneManager::IsSceneLoaded("FillBonusReward"); }, 60));
        EXPECT_TRUE(Water::Rewards::FillBonusRewardController::id.empty());
        // The back key must leave the water from before the win in use, although the new one has
        // been won.
        EXPECT_EQ(Cosmetics::GetUsedWater().id, use ? won : before);
        ASSERT_TRUE(StepUntil([&] { return !panel->isShown(); }, 60 * 3)) << "the popup's answer closes the bottle";
        ASSERT_TRUE(StepUntil([&] { return view->resultSequenceDone(); }, 60 * 20));
        EXPECT_TRUE(view->panelResult->activeInHierarchy());
    }
}

}  // namespace

namespace {

// The popup opened without a won water: Use only closes, answers its opener once (a back key in the
// same frame adds nothing) and leaves the equipped water alone.
TEST_F(ResultPrize, ThePopupWithoutAWaterClosesAndAnswersOnce) {
    Boot("watch");
    const std::string before = Cosmetics::GetUsedWater().id;
    int answers = 0;
    // The id and the callback are static and read by the popup, so both are set before its scene
    // loads. The callback holds a reference to a local counter and must not outlive this test.
    Water::Rewards::FillBonusRewardController::id.clear();
    Water::Rewards::FillBonusRewardController::callback = [&answers] { ++answers; };
    Engine::SceneManager::LoadScene("FillBonusReward", Engine::LoadSceneMode::Additive);
    ASSERT_TRUE(StepUntil([] { return Water::Rewards::FillBonusRewardController::Instance() != nullptr; }, 60));
    game->Step(20);
    auto* popup = Water::Rewards::FillBonusRewardController::Instance();
    // Click is not used here because it steps the game between its events; the pointer and the key
    // have to go down in the same frame and come up in the same frame to compete for the one
    // answer.
    const Engine::Vec2 at = popup->buttonUse->transform()->position();
    Engine::Input::InjectPointerDown(at);
    Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
    game->Step();
    Engine::Input::InjectPointerUp(at);
    Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
    game->Step();
    ASSERT_TRUE(StepUntil([] { return !Engine::SceneManager::IsSceneLoaded("FillBonusReward"); }, 60));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(Cosmetics::GetUsedWater().id, before);
    // The popup must also let go of the callback, so that a later opening cannot answer this
    // opener again.
    EXPECT_FALSE(Water::Rewards::FillBonusRewardController::callback);
}

}  // namespace
