// Pictures of the bonus level, its gift, the bonus offer and the chest (ScreenShots: only with
// WATERLINE_SHOTS=DIR set).
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "foundation/prefs/SecurePrefs.h"
#include "modes/bonus/BonusFlowView.h"
#include "modes/standard/MainFlowView.h"
#include "rewards/chest/PanelKeys.h"
#include "puzzle/items/Key.h"
#include "puzzle/items/Metadata.h"
#include "rewards/chest/UnlockChestController.h"
#include "rewards/offers/BonusLevelOfferController.h"
#include "tests/modes/ScreenShotsSupport.h"

namespace {

using Water::Flows::Views::BonusFlowView;

class BonusScreens : public LivesTesting::ScreenShots {
protected:
    // The base class runs first because it may skip the test, and a skipped test must not boot the
    // game. The start level is picked here from the test's own name, so a test name in this suite
    // also selects its screen.
    void SetUp() override {
        ScreenShots::SetUp();
        if (IsSkipped()) return;
        // rfind with position 0 can only match at the very start, so this is a prefix check.
        // "KeySlotsOnTheLevelScreen" gives 0 and boots "main"; "LevelGiftOfferChest" gives npos
        // and boots "bonus". The suffix that a parameterised test adds to its name does not
        // disturb it.
        const bool keySlots = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).rfind("KeySlots", 0) == 0;
        BootShown(ShotOptions(keySlots ? "main" : "bonus"));
    }
};

TEST_P(BonusScreens, LevelGiftOfferChest) {
    Shot("bonus_level");
    auto* bonus = view<BonusFlowView>();
    const auto hint = Water::LevelController::Instance()->metadata()->data.hints.front();
    const Engine::Vec2 at{hint.position.x, hint.position.y};
    Engine::Camera* camera = Engine::Camera::main();
    // Hint points are offsets from the hint's position, so the last one is added to it before the
    // conversion. The pointer takes screen positions, hence the camera.
    const Engine::Vec2 from = camera->WorldToScreenPoint(at), to = camera->WorldToScreenPoint(at + hint.points.back());
    Engine::Input::InjectPointerDown(from);
    game->Step();
    // The move is cut into 24 steps with a frame after each: k = 12 is halfway and k = 24 lands on
    // the end point. The pointer stays down afterwards, so the next picture shows the drag still
    // in progress.
    for (int k = 1; k <= 24; ++k) {
        Engine::Input::InjectPointerMove(from + (to - from) * (k / 24.0f));
        game->Step();
    }
    Shot("bonus_dragging", 1);
    Engine::Input::InjectPointerUp(to);
    Shot("bonus_pouring", 90);
    ASSERT_TRUE(StepUntil([&] { return bonus->panelResultButtonClaim->gameObject()->activeInHierarchy(); }, 60 * 30));
    Shot("bonus_gift");
    bonus->ClaimReward();
    Shot("bonus_skin", 90);

    Engine::SceneManager::LoadScene(Water::Rewards::BonusLevelOfferController::kSceneName, Engine::LoadSceneMode::Additive);
    Shot("bonus_offer", 30);
    // The offer was loaded on top of the level, so it has to go before the chest is shown.
    // Unloading is asynchronous, and the frames stepped next give it time to finish.
    Engine::SceneManager::UnloadSceneAsync(Water::Rewards::BonusLevelOfferController::kSceneName);
    game->Step(10);

    // The key count is stored before the chest scene loads, so the scene's objects start with
    // three keys already saved.
    Dorvel::SecurePrefs::SetInt(Water::Items::Key::kCollectedKeys, 3);
    Engine::SceneManager::LoadScene(Water::Rewards::UnlockChestController::kSceneName, Engine::LoadSceneMode::Additive);
    Shot("chest_intro", 120);
    auto* chest = Water::Rewards::UnlockChestController::Instance();
    chest->ClaimChest();
    Shot("chest_reveal", 90);
    chest->CloseReward();
    Shot("chest_again", 60 * 3);
}

TEST_P(BonusScreens, KeySlotsOnTheLevelScreen) {
    auto* main = view<Water::Flows::Views::MainFlowView>();
    ASSERT_NE(main, nullptr);
    // Both values are saved before UpdateUI is called below, so the slots are refreshed with two
    // keys collected.
    Dorvel::SecurePrefs::SetBool(Water::Items::Key::kFeatureUnlocked, true);
    Dorvel::SecurePrefs::SetInt(Water::Items::Key::kCollectedKeys, 2);
    main->panelKeys->SetActive(true);
    auto* slots = main->panelKeys->GetComponent<Water::Rewards::PanelKeys>();
    slots->UpdateUI();
    slots->PlayIntroAnimation();
    Shot("key_slots", 90);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BonusScreens, LivesTesting::kShotSizes);

}  // namespace
