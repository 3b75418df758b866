/*
 * Announces a level range taken from the static LevelStart and LevelEnd, and either starts its
 * first level or hands control on through onSkip. Awake attaches the pending skip action and the
 * buttons, and Start writes the text and the seen flag. Play and Skip both set closing_, so
 * whichever comes first wins.
 */
#include "rewards/challenges/ZeduZizorPart2UnlockedController.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PanelFade.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelNavigation.h"
#include "rewards/challenges/ChallengeIntros.h"
#include "rewards/challenges/ChallengeModes.h"

namespace Water::Rewards {

void ZeduZizorPart2UnlockedController::Describe(Engine::TypeBuilder& t) {
    using V = ZeduZizorPart2UnlockedController;
    t.Field("text", &V::text).Field("buttonPlay", &V::buttonPlay).Field("buttonSkip", &V::buttonSkip);
}

void ZeduZizorPart2UnlockedController::Awake() {
    SceneSingleton::Awake();
    if (auto skip = ChallengeIntros::TakePendingSkip()) onSkip.AddListener(this, std::move(skip));
    if (buttonPlay) buttonPlay->onClick.AddListener(this, [this] { Play(); });
    if (buttonSkip) buttonSkip->onClick.AddListener(this, [this] { Skip(); });
}

// The seen flag depends on LevelStart: 11 sets the Part2 key, while 16 and above set the Part3
// key.
void ZeduZizorPart2UnlockedController::Start() {
    if (text)
        text->SetText(Dorvel::Localization::GetText("dont_drop_part_unlocked",
                                                    {{"0", std::to_string(LevelStart)}, {"1", std::to_string(LevelEnd)}}));
    // Seen now that it shows.
    if (Dorvel::SecurePrefs::IsInitialized())
        Dorvel::SecurePrefs::SetBool(LevelStart >= 16 ? ChallengeStore::TutorialChallengeZeduZizorPart3PrefsKey
                                                      : ChallengeStore::TutorialChallengeZeduZizorPart2PrefsKey,
                                     true);
}

void ZeduZizorPart2UnlockedController::Update() {
    if (!closing_ && Engine::Input::GetKeyUp(Engine::KeyCode::Escape) && !PanelFade::isFading()) Skip();
}

void ZeduZizorPart2UnlockedController::Play() {
    if (closing_) return;
    // Leaves before closing_ is set, so the popup stays open and Skip still works after the
    // message.
    if (!ChallengeModes::IsShipped("dont_drop")) {
        ChallengeModes::ShowComingSoon("dont_drop_title");
        return;
    }
    closing_ = true;
    const std::int64_t start = LevelStart;
    // The level is chosen in the progress and in GameController before the fade begins, so both
    // are set when the game scene reloads.
    LevelDirectory::Instance()->progress().ChooseLevel("dont_drop", start);
    GameController::SetGameInfo("dont_drop", start);
    // The callback captures nothing and uses only static calls, so it does not depend on this
    // popup still being alive.
    PanelFade::Show([] {
        Engine::SceneManager::UnloadSceneAsync(ChallengeIntros::kPartScene);
        LevelNavigation::ReloadGameScene();
    });
}

void ZeduZizorPart2UnlockedController::Skip() {
    if (closing_) return;
    // Set before the asynchronous unload, so a second click or Escape cannot raise onSkip twice.
    closing_ = true;
    Engine::SceneManager::UnloadSceneAsync(ChallengeIntros::kPartScene);
    onSkip.Invoke();
}

}  // namespace Water::Rewards
