/*
 * Offers a bonus level in exchange for a video and loads it behind a screen fade. Play requests
 * the video; its callback sets starting_, which locks Play and Close while the fade's own callback
 * unloads the popup and reloads the game scene. Close sets closed_, so a video that ends
 * afterwards starts nothing.
 */
#include "rewards/offers/BonusLevelOfferController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/PopupAlert.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/WindowPunch.h"
#include "puzzle/level/GameClassRegistry.h"
#include "puzzle/level/LevelCatalog.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelNavigation.h"
#include "puzzle/level/LevelProgress.h"
#include "puzzle/level/SpawnedObjects.h"
#include "rewards/common/RewardServices.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Rewards {

// Gaps count: with levels 1 and 3 starred and 2 not, the result is 2.
std::int64_t BonusLevelOfferController::NextBonusLevel(const LevelCatalog& catalog, const LevelProgress& progress) {
    const int count = catalog.GetLevelCount(kGameClass);
    for (int n = 1; n <= count; ++n)
        if (progress.GetLevelStars(kGameClass, n) == 0) return n;
    return count + 1;
}

bool BonusLevelOfferController::HasLevelToOffer() {
    LevelDirectory* levels = LevelDirectory::Instance();
    if (!levels || !RewardServices::HasStore()) return false;
    // With ten levels all starred the next is 11, above the count; with no levels it is 1 against
    // 0. Both give false.
    return NextBonusLevel(levels->catalog(), levels->progress()) <= levels->catalog().GetLevelCount(kGameClass);
}

void BonusLevelOfferController::Describe(Engine::TypeBuilder& t) {
    using C = BonusLevelOfferController;
    t.Field("window", &C::window).Field("buttonPlay", &C::buttonPlay).Field("buttonClose", &C::buttonClose);
}

void BonusLevelOfferController::Awake() {
    // This override replaces the base Awake, so the base has to be called here by name.
    SceneSingleton::Awake();
    if (buttonPlay) buttonPlay->onClick.AddListener(this, [this] { Play(); });
    if (buttonClose) buttonClose->onClick.AddListener(this, [this] { Close(); });
}

void BonusLevelOfferController::Start() {
    Dorvel::PunchWindow(window);
}

void BonusLevelOfferController::Update() {
    // A message box over the popup takes the key itself.
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape) && !PopupAlert::IsVisible()) Close();
}

void BonusLevelOfferController::Play() {
    if (starting_ || closed_) return;
    VideoRequest r;
    r.levelId = RewardServices::CurrentMainLevelID();
    r.reason = r.source = r.placement1 = r.placement2 = "bonus_level";
    r.level = RewardServices::CurrentMainLevel();
    Engine::WeakRef<BonusLevelOfferController> self(this);
    RewardedVideo::Show(r, [self] {
        BonusLevelOfferController* offer = self.get();
        if (!offer || offer->starting_ || offer->closed_) return;
        // Set in the callback rather than on the press, so a video that does not pay leaves both
        // buttons working.
        offer->starting_ = true;
        // The fade outlives this popup: the popup goes, then the level loads under the cover.
        PanelFade::Show([] {
            Engine::SceneManager::UnloadSceneAsync(kSceneName);
            LevelDirectory* levels = LevelDirectory::Instance();
            if (!levels || !GameClassRegistry::CanPlay(kGameClass)) {
                // The popup is already unloading here, so the cover has to be lifted or the screen
                // stays hidden.
                PanelFade::Hide();
                return;
            }
            SpawnedObjects::Clear();
            LevelNavigation::ReloadGameScene(kGameClass, NextBonusLevel(levels->catalog(), levels->progress()));
        });
    });
}

void BonusLevelOfferController::Close() {
    if (starting_ || closed_) return;
    closed_ = true;
    RewardServices::CloseScene(kSceneName);
}

}  // namespace Water::Rewards
