#include <gtest/gtest.h>

#include <cmath>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/wallet/Wallet.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include <set>
#include "modes/dontdrop/DontDropFlow.h"
#include "modes/dontdrop/DontDropFlowView.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "foundation/ui/PopupAlert.h"
#include "puzzle/items/Label.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/items/WorldText.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/ReplayAnswer.h"
#include "puzzle/water/Glass.h"
#include "puzzle/water/Pipe.h"
#include "tests/modes/LivesModeSupport.h"

namespace {

using Water::Flows::DontDropFlow;
using Water::Flows::Views::DontDropFlowView;

class DontDropMode : public LivesTesting::LivesRun {
protected:
    DontDropFlowView* screen() { return view<DontDropFlowView>(); }
    DontDropFlow* rules() {
        auto* level = Water::LevelController::Instance();
        return level ? dynamic_cast<DontDropFlow*>(level->flow()) : nullptr;
    }
    Water::ReplayContext Context() {
        Engine::WeakRef<Water::LevelController> level(Water::LevelController::Instance());
        return {[this] { game->Step(); }, [level] {
                    auto* g = Water::GameController::Instance();
                    return level && g && !g->IsRetrying();
                }, level.get(), 24};
    }
    // Plays the level's own taps; `earlier` seconds are taken off the first wait.
    bool PlayTaps(float earlier = 0) {
        Water::ReplayContext c = Context();
        auto taps = c.level->metadata()->data.taps;
        for (size_t i = 0; i < taps.size(); ++i) {
            const float wait = i == 0 ? std::max(0.0f, taps[i].wait - earlier) : taps[i].wait;
            if (!Water::ReplayPointer::Wait(c, static_cast<int>(std::lround(wait * 60)))) return false;
            if (!Water::ReplayPointer::Tap(c, taps[i].point)) return false;
        }
        return true;
    }
    std::vector<std::int64_t> Attempts(const std::string& event) {
        std::vector<std::int64_t> out;
        for (const auto& sent : Qel::PublisherAnalytics::sent())
            if (sent.event == event && sent.data["missionName"] == "Zed'u Zizor") out.push_back(sent.data["attempt"].get<std::int64_t>());
        return out;
    }
    std::int64_t CurrentDontDrop() { return Water::LevelDirectory::Instance()->progress().GetLevelCurrent("dont_drop"); }
};

// Level 1 by its taps: the countdown shows 3, 2, 1 once the glass rests on the plate, the win moves the
// ladder to level 2 at once, and Next pays the 5 coins and opens level 2.
TEST_F(DontDropMode, LevelOneWonByItsTapsPaysOnNextAndOpensLevelTwo) {
    Boot("dont_drop", 1);
    Qel::PublisherAnalytics::ResetRun();
    EXPECT_EQ(screen()->levelText->text(), "1/20");
    EXPECT_TRUE(screen()->tutorial->activeSelf());
    const std::int64_t coins = Water::Wallet::Coins();
    ASSERT_TRUE(PlayTaps());
    EXPECT_FALSE(screen()->tutorial->activeSelf()) << "the first tap hides it";
    std::set<std::string> shown;
    ASSERT_TRUE(StepUntil([&] {
        if (screen()->panelTimer->activeSelf()) shown.insert(screen()->panelTimerText->text());
        return Water::GameController::Instance()->IsCompleted();
    }, 60 * 8));
    EXPECT_EQ(shown, (std::set<std::string>{"1", "2", "3"}));
    EXPECT_FALSE(screen()->panelTimer->activeSelf());
    EXPECT_EQ(CurrentDontDrop(), 2);
    EXPECT_EQ(Water::LevelDirectory::Instance()->progress().GetLevelStars("dont_drop", 1), 1);
    ASSERT_EQ(Attempts("missionCompleted"), (std::vector<std::int64_t>{1}));
    ASSERT_TRUE(StepUntil([&] { return screen()->buttonNextLevel->gameObject()->activeInHierarchy() && !Water::PanelFade::isFading(); }, 300));
    EXPECT_FALSE(screen()->buttonWatchVideo->gameObject()->activeSelf()) << "no bonus offer without a hint";
    game->Step(180);  // the result's parts pop in one after another
    EXPECT_EQ(Water::Wallet::Coins(), coins) << "nothing is paid before Next";
    Engine::WeakRef<Water::GameController> won(Water::GameController::Instance());
    Click(screen()->buttonNextLevel->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !won && Ready(); }, 600));
    EXPECT_EQ(Water::Wallet::Coins(), coins + 5);
    EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 2);
    EXPECT_EQ(screen()->levelText->text(), "2/20");
}

// Level 4's tub floor taken away lets its water onto the hot plate below: the level reloads at once
// and the next attempt is counted as the second.
TEST_F(DontDropMode, ADropOnAHotSurfaceReloadsAndCountsTheAttempt) {
    Boot("dont_drop", 4);
    Qel::PublisherAnalytics::ResetRun();
    Engine::WeakRef<Water::GameController> first(Water::GameController::Instance());
    game->Step(120);
    ASSERT_TRUE(Water::ReplayPointer::Tap(Context(), {1.8f, -1.5f}));
    ASSERT_TRUE(StepUntil([&] { return !first && Ready(); }, 600)) << "lost and reloaded";
    EXPECT_EQ(Attempts("missionFailed"), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(DontDropFlowView::retryCount, 1);
    EXPECT_EQ(CurrentDontDrop(), 4);
    ASSERT_TRUE(PlayTaps());
    EXPECT_EQ(Attempts("missionStarted"), (std::vector<std::int64_t>{1, 2}));
}

// Level 10 grants the three shining inks and shows its own panel; with main level 25 not won its way
// on is the collection.
TEST_F(DontDropMode, WinningLevelTenOwnsTheShiningInks) {
    Boot("dont_drop", 10);
    for (const char* ink : DontDropFlowView::kShinyInks) EXPECT_FALSE(Water::Cosmetics::HasItem(Water::Cosmetics::Type::Ink, ink));
    ASSERT_TRUE(PlayTaps());
    ASSERT_TRUE(StepUntil([&] { return screen()->panelLevel10->activeInHierarchy() && !Water::PanelFade::isFading(); }, 60 * 12));
    for (const char* ink : DontDropFlowView::kShinyInks) EXPECT_TRUE(Water::Cosmetics::HasItem(Water::Cosmetics::Type::Ink, ink)) << ink;
    EXPECT_FALSE(Water::Cosmetics::HasItem(Water::Cosmetics::Type::Ink, DontDropFlowView::kRainbowInk));
    EXPECT_FALSE(screen()->panelResult->activeSelf());
    EXPECT_TRUE(screen()->panelLevel10ButtonGetReward->gameObject()->activeSelf());
    EXPECT_FALSE(screen()->panelLevel10ButtonNextLevel->gameObject()->activeSelf());
    EXPECT_EQ(CurrentDontDrop(), 11);
    game->Step(120);  // the panel's parts pop in
    Click(screen()->panelLevel10ButtonGetReward->gameObject());
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::IsSceneLoaded("Cosmetic") && !Water::GameController::Instance(); }, 600))
        << "the collection opens over the home screen";
}

// A hint video labels the planks to tap (and a second press only says so); the win then offers the
// bonus video, whose coins are paid with the win's on the way to the next level. The labels come back
// without a video after a loss.
TEST_F(DontDropMode, AHintLabelsThePlanksAndOpensTheBonusVideo) {
    Boot("dont_drop", 4);
    screen()->ShowHint();
    EXPECT_EQ(videos, (std::vector<std::string>{"hint"}));
    EXPECT_TRUE(screen()->isHintShown);
    EXPECT_FALSE(screen()->buttonHint->gameObject()->activeSelf());
    auto labels = Engine::FindObjectsOfType<Water::Items::Label>();
    ASSERT_EQ(labels.size(), 1u) << "only the plank to tap carries a text";
    EXPECT_EQ(labels[0]->text->text(), "1");
    screen()->ShowHint();
    EXPECT_TRUE(Water::PopupAlert::IsVisible());
    EXPECT_EQ(videos.size(), 1u);

    Engine::WeakRef<Water::GameController> first(Water::GameController::Instance());
    Water::ReplayPointer::Tap(Context(), {2.9f, -1.5f});  // the tub's floor
    ASSERT_TRUE(StepUntil([&] { return !first && Ready(); }, 600));
    EXPECT_TRUE(screen()->isHintShown) << "carried into the retry";
    EXPECT_EQ(Engine::FindObjectsOfType<Water::Items::Label>().size(), 1u);

    const std::int64_t coins = Water::Wallet::Coins();
    ASSERT_TRUE(PlayTaps());
    ASSERT_TRUE(StepUntil([&] { return screen()->panelResult->activeInHierarchy() && !Water::PanelFade::isFading(); }, 600));
    game->Step(60 * 3);
    EXPECT_TRUE(screen()->buttonWatchVideo->gameObject()->activeSelf());
    EXPECT_EQ(screen()->bonusRewardText->text(), "+15 COINS?");
    EXPECT_FALSE(screen()->buttonNextLevel->gameObject()->activeSelf());
    EXPECT_TRUE(screen()->buttonSkip->gameObject()->activeSelf()) << "1.5 s after the offer";
    Engine::WeakRef<Water::GameController> won(Water::GameController::Instance());
    Click(screen()->buttonWatchVideo->gameObject());
    EXPECT_EQ(videos.back(), "bonus_reward");
    ASSERT_TRUE(StepUntil([&] { return !won && Ready(); }, 600));
    EXPECT_EQ(Water::Wallet::Coins(), coins + 20);
    EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 5);
    EXPECT_FALSE(screen()->isHintShown) << "a win ends the hint";
}

// After level 15, while main level 60 is not won, the next step returns to the hub's Zed'u Zizor tab.
TEST_F(DontDropMode, PartThreeWaitsForMainLevelSixty) {
    Boot("dont_drop", 15);
    ASSERT_TRUE(PlayTaps());
    ASSERT_TRUE(StepUntil([&] { return screen()->buttonNextLevel->gameObject()->activeInHierarchy() && !Water::PanelFade::isFading(); }, 900));
    game->Step(180);
    Click(screen()->buttonNextLevel->gameObject());
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::IsSceneLoaded("Challenges") && !Water::GameController::Instance(); }, 600));
    EXPECT_EQ(CurrentDontDrop(), 16);
}

// What the level does not judge: a glass cannot be tapped away, water that meets a hot plate before
// the first tap loses nothing, and an endless pipe pours a bounded amount with the kill zone off.
TEST_F(DontDropMode, UntouchedLevelsAndGlassesAreNeverLostByThemselves) {
    Boot("dont_drop", 1);
    Engine::WeakRef<Water::GameController> before(Water::GameController::Instance());
    Water::GameController::SetLevelTextOverride(
        R"(Metadata|0 0 0 1 1|{"ink":0,"hints":[]}|HotBoardStatic|0 -3 0 1 1|{"size":{"x":6,"y":0.4}}|)"
        R"(Pipe|2 1 0 1 1|{"direction":2,"velocity":0.5,"spawnRadius":0.06,"waterInterval":0.045,"waterCount":-1}|)"
        R"(BoardStatic|-2 -1 0 1 1|{"size":{"x":2,"y":0.3}}|Glass|-2 0.2 0 1 1||)",
        "untouched level");
    Water::GameController::Instance()->Retry();
    ASSERT_TRUE(StepUntil([&] { return !before && Ready(); }, 600));
    Engine::WeakRef<Water::GameController> level(Water::GameController::Instance());
    game->Step(60 * 4);
    EXPECT_TRUE(level && !level->IsRetrying()) << "drops on the plate before any tap";
    ASSERT_EQ(rules()->Pipes().size(), 1u);
    EXPECT_GT(rules()->Pipes()[0]->waterCount, 0) << "an endless pipe becomes a finite one";
    Water::Items::Glass* glass = rules()->Glasses().at(0);
    Engine::WeakRef<Water::Items::Glass> kept(glass);
    ASSERT_TRUE(Water::ReplayPointer::Tap(Context(), glass->transform()->position()));
    game->Step(2);
    EXPECT_TRUE(kept) << "a glass stays";
    EXPECT_FALSE(Water::LevelController::Instance()->isSimulated()) << "a tap that removes nothing starts nothing";
}

}  // namespace
