/*
 * Shows the intro of the mode in the static challengeType and leaves by one of two ways:
 * PlayChallenges starts that mode, Skip raises onSkip. Awake wires the buttons and the pending
 * skip action, then Start draws the popup and stores its seen flag. Both exits go through Close,
 * which sets closing_ so that only the first one counts.
 */
#include "rewards/challenges/TutorialChallengesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PanelFade.h"
#include "rewards/challenges/ChallengeIntros.h"
#include "rewards/challenges/ChallengeModes.h"

namespace Water::Rewards {

void TutorialChallengesController::Describe(Engine::TypeBuilder& t) {
    using V = TutorialChallengesController;
    t.Field("challengeTitleText", &V::challengeTitleText).Field("challengeImages", &V::challengeImages);
    t.Field("buttonPlay", &V::buttonPlay).Field("buttonSkip", &V::buttonSkip);
}

void TutorialChallengesController::Awake() {
    SceneSingleton::Awake();
    // The action is attached to onSkip, so it runs from Skip and not from PlayChallenges.
    if (auto skip = ChallengeIntros::TakePendingSkip()) onSkip.AddListener(this, std::move(skip));
    if (buttonPlay) buttonPlay->onClick.AddListener(this, [this] { PlayChallenges(); });
    if (buttonSkip) buttonSkip->onClick.AddListener(this, [this] { Skip(); });
}

void TutorialChallengesController::Start() {
    for (Engine::GameObject* image : challengeImages)
        if (image) image->SetActive(false);
    const int kind = static_cast<int>(challengeType);
    // A kind without a picture shows none: with two images, a value of 2 fails the range test and
    // both stay hidden.
    if (kind >= 0 && kind < static_cast<int>(challengeImages.size()) && challengeImages[kind])
        challengeImages[kind]->SetActive(true);
    if (challengeTitleText) challengeTitleText->SetText(Dorvel::Localization::GetText(ChallengeModes::TitleIdOf(challengeType)));
    // Seen now that it shows.
    if (Dorvel::SecurePrefs::IsInitialized()) {
        // A type other than the first two is stored under the Precise key.
        const char* key = challengeType == ChallengeType::ZeduZizor     ? ChallengeStore::TutorialChallengeZeduZizorPrefsKey
                          : challengeType == ChallengeType::VovudeGlass ? ChallengeStore::TutorialChallengeVovudeGlassPrefsKey
                                                                        : ChallengeStore::TutorialChallengePrecisePrefsKey;
        Dorvel::SecurePrefs::SetBool(key, true);
    }
}

void TutorialChallengesController::Update() {
    // Escape acts as Skip, but not while a fade is running or once the popup is closing.
    if (!closing_ && Engine::Input::GetKeyUp(Engine::KeyCode::Escape) && !PanelFade::isFading()) Skip();
}

void TutorialChallengesController::Close() {
    // The unload is asynchronous, so the popup can still get clicks for a while; the flag makes
    // those do nothing.
    closing_ = true;
    Engine::SceneManager::UnloadSceneAsync(ChallengeIntros::kTutorialScene);
}

void TutorialChallengesController::PlayChallenges() {
    if (closing_) return;
    Close();
    ChallengeModes::Play(challengeType);
}

void TutorialChallengesController::Skip() {
    if (closing_) return;
    Close();
    onSkip.Invoke();
}

}  // namespace Water::Rewards
