#include <gtest/gtest.h>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/bonus/BonusFlow.h"
#include "modes/bonus/BonusFlowView.h"
#include "puzzle/items/Fish.h"
#include "puzzle/items/Metadata.h"
#include "engine/resources/Resources.h"
#include "foundation/remote/RemoteVars.h"
#include "modes/standard/FillBonusPanel.h"
#include "modes/standard/MainFlowView.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelReplay.h"
#include "foundation/prefs/SecurePrefs.h"
#include "puzzle/items/Key.h"
#include "rewards/chest/PanelKeys.h"
#include "rewards/offers/BonusLevelOfferController.h"
#include "puzzle/level/LevelProgress.h"
#include "tests/modes/LivesModeSupport.h"

namespace {

using Water::Cosmetics;
using Water::Flows::BonusFlow;
using Water::Flows::Views::BonusFlowView;

class BonusMode : public LivesTesting::LivesRun {
protected:
    BonusFlowView* bonus() { return view<BonusFlowView>(); }
    BonusFlow* rules() { return dynamic_cast<BonusFlow*>(Water::LevelController::Instance()->flow()); }
    static Engine::Vec2 Screen(Engine::Vec2 world) { return Engine::Camera::main()->WorldToScreenPoint(world); }

    // A player's drag in screen pixels: down, a move a frame, up.
    void DragScreen(Engine::Vec2 from, Engine::Vec2 to, int moves = 24) {
        Engine::Input::InjectPointerDown(from);
        game->Step();
        for (int k = 1; k <= moves; ++k) {
            Engine::Input::InjectPointerMove(from + (to - from) * (static_cast<float>(k) / moves));
            game->Step();
        }
        Engine::Input::InjectPointerUp(to);
        game->Step();
    }
    // The level's answer: one drag per hint drawing, from its first point to its last.
    void PlayAnswer() {
        const auto hints = Water::LevelController::Instance()->metadata()->data.hints;
        ASSERT_FALSE(hints.empty());
        for (const auto& h : hints) {
            const Engine::Vec2 at{h.position.x, h.position.y};
            DragScreen(Screen(at + h.points.front()), Screen(at + h.points.back()));
        }
    }
    int OwnedBonusSkins() {
        int owned = 0;
        for (const auto& r : Cosmetics::allBonusLevelRewards())
            owned += (!r.glass.empty() && Cosmetics::HasItem(Cosmetics::Type::Glass, r.glass)) +
                     (!r.water.empty() && Cosmetics::HasItem(Cosmetics::Type::Water, r.water)) +
                     (!r.pencil.empty() && Cosmetics::HasItem(Cosmetics::Type::Pencil, r.pencil));
        return owned;
    }
    // The gift box opened by its button, or by the back key (which must not leave the gift behind).
    void WinAndOpenGift(bool byBackKey = false) {
        ASSERT_TRUE(StepUntil([&] { return bonus()->panelResultButtonClaim->gameObject()->activeInHierarchy(); }, 60 * 30))
            << "the gift box and its button";
        if (byBackKey) {
            Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
            game->Step();
            Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
            game->Step();
        } else {
            Click(bonus()->panelResultButtonClaim->gameObject());
        }
        ASSERT_TRUE(StepUntil([&] { return bonus()->panelRewardSkin->activeInHierarchy() || bonus()->panelRewardCoins->activeInHierarchy(); },
                              120));
    }
    int Stars(std::int64_t level) { return Water::LevelDirectory::Instance()->progress().GetLevelStars("bonus", level); }
};

// Level 1 by its drag: the water runs only once the piece is let go, the level is won with 3 stars,
// and the gift is exactly one skin of the bonus list, equipped by its button.
TEST_F(BonusMode, TheDragWinsThreeStarsAndExactlyOneSkin) {
    Boot("bonus", 1);
    ASSERT_NE(bonus(), nullptr);
    EXPECT_EQ(bonus()->levelText->text(), "Bonus Level");
    EXPECT_TRUE(bonus()->tutorialDrag->activeInHierarchy()) << "the hand shows the piece";
    ASSERT_EQ(rules()->DynamicObjects().size(), 1u);
    EXPECT_TRUE(rules()->ShouldDisableDraw());
    EXPECT_EQ(OwnedBonusSkins(), 0);

    PlayAnswer();
    EXPECT_FALSE(bonus()->tutorialDrag->activeInHierarchy()) << "picking the piece hides the hand";
    EXPECT_TRUE(Water::LevelController::Instance()->isSimulated()) << "the last let-go starts the water";
    WinAndOpenGift();
    EXPECT_EQ(Stars(1), 3);
    ASSERT_TRUE(bonus()->panelRewardSkin->activeInHierarchy());
    ASSERT_TRUE(bonus()->gift().has_value());
    EXPECT_EQ(OwnedBonusSkins(), 1);

    const Cosmetics::SpecialReward gift = *bonus()->gift();
    ASSERT_TRUE(StepUntil([&] { return bonus()->panelRewardSkinButtonUse->gameObject()->activeInHierarchy(); }, 120));
    Click(bonus()->panelRewardSkinButtonUse->gameObject());
    const std::string used = !gift.glass.empty()   ? Cosmetics::GetUsedGlass().id
                             : !gift.water.empty() ? Cosmetics::GetUsedWater().id
                                                   : Cosmetics::GetUsedPencil().id;
    EXPECT_EQ(used, gift.glass + gift.water + gift.pencil) << "the one skin of the gift is equipped";
    EXPECT_TRUE(StepUntil([] { return !Water::GameController::Instance(); }, 600)) << "use leaves the level";
}

// The rule without glasses: a fish must win first; with neither glass nor fish the first poll wins.
TEST_F(BonusMode, FishMustWinAndAnEmptyLevelWinsAtOnce) {
    const std::string fish = "|BoardStatic|0 -1 0 1 1|{\"size\":{\"x\":2,\"y\":0.3}}|Fish|0 -0.5 0 1 1|";
    for (bool withFish : {true, false}) {
        SCOPED_TRACE(withFish ? "a fish" : "nothing to fill");
        Boot("bonus", 1);
        // The next attempt builds the rule level instead of level 1.
        Water::GameController::SetLevelTextOverride(R"(Metadata|0 0 0 1 1|{"ink":0,"hints":[]}|Pipe|3 5 0 1 1|{"direction":2,"velocity":0.5,"spawnRadius":0.06,"waterInterval":0.045,"waterCount":0})" +
                                                        (withFish ? fish : std::string()),
                                                    "rule level");
        Engine::WeakRef<Water::GameController> first(Water::GameController::Instance());
        Water::GameController::Instance()->Retry();
        ASSERT_TRUE(StepUntil([&] { return !first && Ready(); }, 600));
        EXPECT_EQ(rules()->fishCount(), withFish ? 1u : 0u);
        Water::LevelController::Instance()->StartSimulation();
        game->Step(20);
        EXPECT_EQ(bonus()->isWon(), !withFish);
        if (withFish) {
            Engine::FindObjectOfType<Water::Items::Fish>()->SetState(Water::Items::Fish::StateType::Win);
            game->Step(2);
            EXPECT_TRUE(bonus()->isWon()) << "the fish won";
        }
        TearDown();
    }
}

// Every bonus skin owned: the gift is 1000 coins.
TEST_F(BonusMode, WithEveryBonusSkinOwnedTheWinPaysCoins) {
    Boot("bonus", 2);
    for (const auto& r : Cosmetics::allBonusLevelRewards()) {
        if (!r.glass.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Glass, r.glass, "", false);
        if (!r.water.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Water, r.water, "", false);
        if (!r.pencil.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Pencil, r.pencil, "", false);
    }
    const std::int64_t before = Water::Wallet::Coins();
    PlayAnswer();
    WinAndOpenGift(true);
    EXPECT_TRUE(bonus()->panelRewardCoins->activeInHierarchy());
    EXPECT_FALSE(bonus()->panelRewardSkin->activeInHierarchy());
    EXPECT_EQ(bonus()->panelRewardCoinsText->text(), "1,000");
    EXPECT_EQ(Water::Wallet::Coins(), before + 1000);
    EXPECT_EQ(OwnedBonusSkins(), 20);
}

// A press that starts on a button picks nothing, even over a piece, and the piece stays put.
TEST_F(BonusMode, ADragStartingOnAButtonMovesNothing) {
    Boot("bonus", 1);
    Engine::GameObject* piece = rules()->DynamicObjects().front();
    auto* body = piece->GetComponent<Engine::Rigidbody2D>();
    const Engine::Vec2 button = bonus()->buttonHome->transform()->position();
    body->SetPosition(Engine::Camera::main()->ScreenToWorldPoint(button));
    game->Step();
    const Engine::Vec2 placed = body->position();
    DragScreen(button, button + Engine::Vec2{200, -400});
    game->Step(2);
    EXPECT_NEAR(body->position().x, placed.x, 1e-4);
    EXPECT_NEAR(body->position().y, placed.y, 1e-4);
    EXPECT_EQ(rules()->markedCount(), 0u);
    EXPECT_FALSE(Water::LevelController::Instance()->isSimulated());
}

// A skip while the water already runs ends the attempt at once: whether the water then fails (the
// piece let go where it waits) or wins by itself (the piece in place), nothing reloads the level under
// the gift box and the win pays one gift.
TEST_F(BonusMode, ASkipEndsTheAttemptAndPaysOneGift) {
    for (bool placed : {false, true}) {
        SCOPED_TRACE(placed ? "the piece in place" : "the piece let go in the tray");
        Boot("bonus", 1);
        Engine::WeakRef<Water::GameController> attempt(Water::GameController::Instance());
        if (placed) {
            PlayAnswer();
        } else {
            const Engine::Vec2 at = Screen(rules()->DynamicObjects().front()->transform()->position());
            DragScreen(at, at, 1);
        }
        ASSERT_TRUE(Water::LevelController::Instance()->isSimulated());
        videos.clear();
        Click(bonus()->buttonSkip->gameObject());
        ASSERT_EQ(videos, std::vector<std::string>{"skip_bonus_level"});
        EXPECT_TRUE(bonus()->isWon());
        EXPECT_EQ(Stars(1), 3);
        // The water finishes its run, and the clock would have run out long since.
        game->Step(60 * 15);
        ASSERT_TRUE(attempt) << "no reload after the win";
        EXPECT_TRUE(bonus()->panelResult->activeInHierarchy());
        WinAndOpenGift();
        game->Step(60);
        EXPECT_EQ(OwnedBonusSkins(), 1);
        TearDown();
    }
}

}  // namespace

namespace {

using Water::Flows::Views::MainFlowView;

// The main road into a bonus level, with the menu over the level ("HomeScreen" 1).
class BonusOffer : public LivesTesting::LivesRun {
protected:
    MainFlowView* WinMainLevel(std::int64_t level) {
        Water::LevelReplay::Options o;
        o.level = level;
        const auto text = Engine::Resources::LoadText("Levels/main/level_" + std::to_string(level));
        EXPECT_TRUE(text.has_value());
        EXPECT_TRUE(Water::LevelReplay::Run([&] { game->Step(1); }, text.value_or(""), o).won);
        return view<MainFlowView>();
    }
    // Through the fill bonus (its coins declined) to the result's Next.
    void Next(MainFlowView* main) {
        auto* bottle = main->fillBonus();
        ASSERT_TRUE(StepUntil([&] { return main->resultSequenceDone() || (bottle && Shown(bottle->panelFillBonusButtonClaimCoinsDecline)); },
                              60 * 20));
        if (!main->resultSequenceDone()) {
            game->Step(30);
            Click(bottle->panelFillBonusButtonClaimCoinsDecline->gameObject());
            ASSERT_TRUE(StepUntil([&] { return main->resultSequenceDone(); }, 60 * 20));
        }
        Click(main->buttonNextLevel->gameObject());
    }
    static bool Shown(Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static Water::Rewards::BonusLevelOfferController* Offer() { return Water::Rewards::BonusLevelOfferController::Instance(); }
    static Water::LevelProgress& Progress() { return Water::LevelDirectory::Instance()->progress(); }
};

// After main level 4's result the offer opens over level 5; its video starts the first bonus level
// without stars (3, with 1 and 2 starred), whose Home goes back to the current main level.
TEST_F(BonusOffer, TheFourthMainLevelOffersTheNextUnstarredBonusLevel) {
    Boot("main", 1);
    Dorvel::RemoteVars::ForceSet("HomeScreen", std::int32_t{1});
    Progress().CompleteLevel("bonus", 1, 3, 0);
    Progress().CompleteLevel("bonus", 2, 3, 0);
    for (std::int64_t n = 1; n <= 3; ++n) Progress().CompleteLevel(n, 3, 0);
    Progress().ChooseLevel(4);

    MainFlowView* main = WinMainLevel(4);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Offer(), nullptr) << "not over the result itself";
    Next(main);
    ASSERT_TRUE(StepUntil([] { return Offer() && Ready(); }, 60 * 10)) << "the offer opens with level 5";
    EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 5);

    videos.clear();
    Engine::WeakRef<Water::GameController> mainLevel(Water::GameController::Instance());
    Click(Offer()->buttonPlay->gameObject());
    EXPECT_EQ(videos, std::vector<std::string>{"bonus_level"});
    ASSERT_TRUE(StepUntil([&] { return !Offer() && !mainLevel && Ready(); }, 60 * 10));
    EXPECT_EQ(Water::GameController::Instance()->CurrentGameClass(), "bonus");
    EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 3);

    Engine::WeakRef<Water::GameController> bonusLevel(Water::GameController::Instance());
    Click(view<BonusFlowView>()->buttonHome->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !bonusLevel && Ready(); }, 60 * 10));
    EXPECT_EQ(Water::GameController::Instance()->CurrentGameClass(), "main") << "Home goes back to the main level";
    EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 5);
}

}  // namespace

namespace {

// The key slots of the main level screen: filled from the stored count, and popping in only once the
// key feature has been met.
TEST_F(BonusOffer, TheKeySlotsShowTheCountAndPopInOnlyOnceKeysWereMet) {
    Boot("main", 1);
    auto* main = view<MainFlowView>();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->panelKeys, nullptr);
    main->panelKeys->SetActive(true);
    auto* slots = main->panelKeys->GetComponent<Water::Rewards::PanelKeys>();
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->keys.size(), 3u);
    for (bool met : {false, true}) {
        SCOPED_TRACE(met ? "met" : "not met");
        Dorvel::SecurePrefs::SetBool(Water::Items::Key::kFeatureUnlocked, met);
        Dorvel::SecurePrefs::SetInt(Water::Items::Key::kCollectedKeys, 2);
        slots->UpdateUI();
        slots->PlayIntroAnimation();
        game->Step(90);
        for (int i = 0; i < 3; ++i) {
            auto* key = slots->keys[static_cast<std::size_t>(i)];
            EXPECT_EQ(key->sprite()->path(), i < 2 ? slots->keyCollected : slots->keyEmpty) << i;
            EXPECT_FLOAT_EQ(key->transform()->localScale().x, met ? 1.0f : 0.0f) << i;
        }
    }
}

}  // namespace
