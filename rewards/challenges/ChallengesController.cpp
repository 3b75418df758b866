/*
 * Runs the challenges hub: on start it fills the mode panels from the saved progress and lists the
 * ladder tiles, then opens the requested tab. A press on a tile or a Play button follows one path:
 * test the unlock state, put the game class and level into GameController, then fade out through
 * LoadGame, which unloads the hub and reloads the game scene. LoadGame takes no level, so the game
 * info must be set before it is called. Home is the other way out. Both exits raise leaving_,
 * which stays up for the rest of the hub's life and turns away a second exit, tile presses and the
 * back key.
 */
#include "rewards/challenges/ChallengesController.h"

#include "economy/cosmetics/Cosmetics.h"
#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/host/QelController.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/ClickWiring.h"
#include "foundation/ui/Extensions.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/PopupAlert.h"
#include "foundation/ui/widgets/TabGroup.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelNavigation.h"
#include "rewards/challenges/ChallengeIntros.h"
#include "rewards/challenges/ChallengeModes.h"
#include "rewards/challenges/ChallengesItem.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Rewards {

using Dorvel::SecurePrefs;
using State = ChallengeStore::State;

namespace {

// Tolerates a null object, so a scene that leaves out a panel or badge loses that element and the
// rest still updates.
void Show(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Gives 0 when the level directory is absent or the secure store is not ready, which callers read
// the same way as a level without stars.
int Stars(const std::string& gameClass, std::int64_t level) {
    LevelDirectory* directory = LevelDirectory::Instance();
    return directory && SecurePrefs::IsInitialized() ? directory->progress().GetLevelStars(gameClass, level) : 0;
}

// 0 for a mode this build does not ship (no count file: nothing to log).
int LevelCount(const std::string& gameClass) {
    LevelDirectory* directory = LevelDirectory::Instance();
    if (!directory || !Engine::Resources::Find("Levels/" + gameClass + "/count", {".txt"})) return 0;
    return directory->catalog().GetLevelCount(gameClass);
}

}  // namespace

// Registers the scene references and the tile template path by name. The statics (tabTarget,
// previousScene and the two hooks) and the runtime state in tiles_ and leaving_ stay out, because
// code sets them while the game runs. A new scene reference needs an entry here as well as a
// member.
void ChallengesController::Describe(Engine::TypeBuilder& t) {
    using V = ChallengesController;
    t.Field("tabGroup", &V::tabGroup).Field("badgeChallenge", &V::badgeChallenge).Field("badgeZeduZizor", &V::badgeZeduZizor);
    t.Field("badgeVovude", &V::badgeVovude).Field("badgePrecise", &V::badgePrecise).Field("challengeContent", &V::challengeContent);
    t.Field("challengeItem", &V::challengeItem).Field("challengePanelProgress", &V::challengePanelProgress);
    t.Field("challengePanelProgressFill", &V::challengePanelProgressFill);
    t.Field("zeduZizorPanelLockedPart1", &V::zeduZizorPanelLockedPart1).Field("zeduZizorPanelLockedPart2", &V::zeduZizorPanelLockedPart2);
    t.Field("zeduZizorPanelLockedPart3", &V::zeduZizorPanelLockedPart3).Field("zeduZizorBadgePart1", &V::zeduZizorBadgePart1);
    t.Field("zeduZizorBadgePart2", &V::zeduZizorBadgePart2).Field("zeduZizorBadgePart3", &V::zeduZizorBadgePart3);
    t.Field("vovudePanelProgress", &V::vovudePanelProgress).Field("vovudePanelProgressText", &V::vovudePanelProgressText);
    t.Field("vovudePanelUnlocked", &V::vovudePanelUnlocked).Field("vovudeScoreText", &V::vovudeScoreText);
    t.Field("vovudeGlass", &V::vovudeGlass).Field("vovudeFace", &V::vovudeFace).Field("vovudeWater", &V::vovudeWater);
    t.Field("precisePanelLocked", &V::precisePanelLocked).Field("precisePanelLockedText", &V::precisePanelLockedText);
    t.Field("precisePanelUnlocked", &V::precisePanelUnlocked).Field("precisePanelScoreText", &V::precisePanelScoreText);
    t.Field("buttonHome", &V::buttonHome).Field("buttonZeduZizorPart1", &V::buttonZeduZizorPart1);
    t.Field("buttonZeduZizorPart2", &V::buttonZeduZizorPart2).Field("buttonZeduZizorPart3", &V::buttonZeduZizorPart3);
    t.Field("buttonVovudePlay", &V::buttonVovudePlay).Field("buttonPrecisePlay", &V::buttonPrecisePlay);
    t.Field("buttonTurnOnPlay", &V::buttonTurnOnPlay).Field("turnOnProgressText", &V::turnOnProgressText);
}

void ChallengesController::Awake() {
    SceneSingleton::Awake();
    const Dorvel::ClickWiring wire(this);
    wire(buttonHome, &ChallengesController::Home);
    wire(buttonZeduZizorPart1, &ChallengesController::PlayZeduZizorPart1);
    wire(buttonZeduZizorPart2, &ChallengesController::PlayZeduZizorPart2);
    wire(buttonZeduZizorPart3, &ChallengesController::PlayZeduZizorPart3);
    wire(buttonVovudePlay, &ChallengesController::PlayVovudeGlass);
    wire(buttonPrecisePlay, &ChallengesController::PlayPrecise);
    wire(buttonTurnOnPlay, &ChallengesController::PlayTurnMeOn);
}

void ChallengesController::Start() {
    PanelFade::Hide();
    // The listener goes on before OpenTab is called at the end of Start, so the first tab change
    // already reaches tabGroup_onTabChanged and its badge handling.
    if (tabGroup) tabGroup->onTabChanged.AddListener(this, [this](int index) { tabGroup_onTabChanged(index); });
    ListLadder();

    const int best = ChallengeStore::VovudeBestScore();
    if (vovudePanelProgressText)
        vovudePanelProgressText->SetText(
            Dorvel::Localization::GetText("vovude_unlock_text", {{"0", std::to_string(ChallengeStore::VovudeLevelUnlock())}}));
    // The locked and unlocked panels take opposite values of one test, so exactly one of the two
    // is meant to show. The Precise panels below work the same way.
    const bool vovude = ChallengeStore::IsChallengeVovudeUnlocked();
    Show(vovudePanelProgress, !vovude);
    Show(vovudePanelUnlocked, vovude);
    if (vovudeScoreText) vovudeScoreText->SetText(Dorvel::Extensions::Format(best));
    ShowEquippedGlass();

    const bool precise = ChallengeStore::IsChallengePreciseUnlocked();
    Show(precisePanelLocked, !precise);
    Show(precisePanelUnlocked, precise);
    // The number in the text is the ladder's current length, so it follows the list when rungs are
    // added.
    if (precisePanelLockedText)
        precisePanelLockedText->SetText(
            Dorvel::Localization::GetText("precise_unlock_text", {{"0", std::to_string(ChallengeStore::TotalChallengeLevels())}}));
    // The Precise best is kept as the star count of level 1 and is measured against the mode's
    // number of levels. With 7 stars and 30 levels the text receives 7 and 30. PlayPrecise
    // compares the same two values to tell whether the run is finished.
    if (precisePanelScoreText)
        precisePanelScoreText->SetText(Dorvel::Localization::GetText(
            "precise_best", {{"0", std::to_string(Stars("precise", 1))}, {"1", std::to_string(LevelCount("precise"))}}));

    if (turnOnProgressText) {
        const std::int64_t current = LevelDirectory::Instance()->progress().GetLevelCurrent("turn_on");
        const int count = LevelCount("turn_on");
        // A current level past the last is shown as 1, matching what InitLevel will start: with 20
        // levels, a stored 21 gives 1 and 20.
        turnOnProgressText->SetText(Dorvel::Localization::GetText(
            "turn_on_progress", {{"0", std::to_string(current > count ? 1 : current)}, {"1", std::to_string(count)}}));
    }

    // tabTarget is static and outlives this hub, so it is copied and cleared before the tab opens;
    // otherwise the next visit would land on the same tab. Without a tab group the handler is
    // called directly, so that the badges and locks are still set.
    const int tab = tabTarget;
    tabTarget = 0;
    if (tabGroup) tabGroup->OpenTab(tab);
    else tabGroup_onTabChanged(tab);
}

// Builds the tiles in one pass while counting completed rungs, so the gate for the second part is
// judged from the rungs walked so far. By the time rung 13 is reached, the first 12 have all been
// counted.
void ChallengesController::ListLadder() {
    const int best = ChallengeStore::VovudeBestScore();
    int completed = 0, price = ChallengeStore::ChallengeLevelBasePrice, minimum = ChallengeStore::ChallengeLevelMinLevel;
    bool gateOpen = false;
    for (int n = 1; n <= ChallengeStore::TotalChallengeLevels(); ++n) {
        if (ChallengeStore::IsChallengeLevelCompleted(n)) ++completed;
        // The same limits as ChallengeLevelPart2MinLevel and ChallengeLevelPart2VovudeScore,
        // written as strict comparisons: at least 12 completed and a best of at least 10. A change
        // to those constants has to be repeated here and in the 22 below.
        gateOpen = completed > 11 && best > 9;
        // With the gate closed the list ends after rung 12. With 12 completed and a best of 9,
        // rung 13 is reached, the gate is still closed and no tile is made for it.
        if (!gateOpen && n > ChallengeStore::ChallengeLevelPart2MinLevel) break;
        Engine::GameObject* made = challengeContent ? Engine::Templates::Instantiate(challengeItem, challengeContent->transform()) : nullptr;
        ChallengesItem* tile = made ? made->GetComponent<ChallengesItem>() : nullptr;
        // A template that cannot be made, or one without a ChallengesItem, skips that tile, and
        // the loop goes on with the next rung.
        if (tile) {
            made->SetActive(true);
            tile->Init(n, minimum, ChallengeStore::GetChallengeLevelState(n), price);
            tile->onAction.AddListener(this, [this](ChallengesItem* item) { OnTileAction(item); });
            tiles_.push_back(tile);
        }
        // Both running values advance even when no tile was made, which keeps them in step with n:
        // rung 3 gets a minimum level of 15 and a price of 300.
        minimum += ChallengeStore::ChallengeLevelMinLevel;
        price += ChallengeStore::ChallengeLevelBasePrice;
    }
    Show(challengePanelProgress, !gateOpen);
    // 22 is the sum of the two requirements, 12 rungs and 10 points. A best of 4 with 7 completed
    // rungs fills 11/22, half the bar; larger sums are capped at a full bar.
    if (challengePanelProgressFill)
        challengePanelProgressFill->fillAmount = std::min(1.0f, static_cast<float>(best + completed) / 22.0f);
}

// Acts on the state the tile holds at the moment of the press. Locked and Completed rungs fall to
// the default and do nothing.
void ChallengesController::OnTileAction(ChallengesItem* tile) {
    if (!tile || leaving_) return;
    const int level = tile->level;
    switch (tile->CurrentState) {
        case State::Failed: {
            // The reward callback can run after the hub has been destroyed, so it holds a weak
            // reference and gives up when the hub is gone.
            Engine::WeakRef<ChallengesController> self(this);
            VideoRequest request;
            // levelId describes the player's current main level, while request.level below carries
            // the ladder rung.
            request.levelId = LevelProgress::MainLevelID(LevelDirectory::Instance()->progress().CurrentLevel());
            request.reason = request.resourceName = request.source = request.placement1 = request.placement2 =
                "challenge_level_menu_retry";
            request.quantity = 1;
            request.level = level;
            RewardedVideo::Show(request, [self, level] {
                ChallengesController* hub = self.get();
                if (!hub) return;
                // Lives are reset before the game loads, with true marking a retry earned by the
                // video; the Playable case passes false. The hook may be empty, in which case the
                // start goes ahead without it.
                if (resetLives) resetLives(true);
                GameController::SetGameInfo("challenge", level);
                hub->LoadGame();
            }, {"Challenge", "Challenge", std::nullopt, std::nullopt});
            break;
        }
        case State::Playable:
            if (resetLives) resetLives(false);
            GameController::SetGameInfo("challenge", level);
            LoadGame();
            break;
        case State::Unlocked:
            // Too few coins, or a store that is not ready, ends the press before anything is
            // charged or marked.
            if (!SecurePrefs::IsInitialized() || Wallet::Coins() < tile->price) return;
            Wallet::AddCoins(-tile->price, "challenge");
            ChallengeStore::MarkChallengeLevelPlayable(level);
            // The tile is set up again in place as Playable, so buying does not start the game:
            // the next press on the same tile does. Rung 3 costs 300 coins and keeps its minimum
            // level of 15.
            tile->Init(level, level * ChallengeStore::ChallengeLevelMinLevel, State::Playable, tile->price);
            break;
        default: break;
    }
}

// Reacts to the release of the key and leaves through Home, like the home button. A running fade,
// a visible alert or disabled input swallows the key, so one press does not also close the hub
// beneath.
void ChallengesController::Update() {
    // The back key closes the hub only while it is the top screen.
    if (!Engine::Input::GetKeyUp(Engine::KeyCode::Escape) || leaving_ || PanelFade::isFading() || PopupAlert::IsVisible()) return;
    if (auto* host = Qel::QelController::Instance(); host && !host->IsInputEnabled()) return;
    if (Engine::SceneManager::GetSceneByName(ChallengeIntros::kTutorialScene) ||
        Engine::SceneManager::GetSceneByName(ChallengeIntros::kPartScene))
        return;
    // The last scene in the list is taken as the top one; if it is another scene than the hub's
    // own, the key is left to it.
    const int count = Engine::SceneManager::sceneCount();
    Engine::Scene* top = count > 0 ? Engine::SceneManager::GetSceneAt(count - 1) : nullptr;
    if (top && top != gameObject()->scene()) return;
    Home();
}

// The Vovude tab's picture is the player's own glass: its picture and tint, its smiling face and the water.
void ChallengesController::ShowEquippedGlass() {
    const CosmeticGlass& glass = Cosmetics::GetUsedGlass();
    if (vovudeGlass) {
        // A sprite that does not load leaves the picture already in the scene, while the tint is
        // applied either way.
        if (auto sprite = glass.LoadGlassSprite()) vovudeGlass->SetSprite(sprite);
        vovudeGlass->SetColor(glass.color);
    }
    if (vovudeFace)
        if (auto sprite = glass.LoadFaceJolvySprite()) vovudeFace->SetSprite(sprite);
    if (vovudeWater) vovudeWater->SetColor(Cosmetics::GetUsedWater().color);
}

// A locked part wears its lock and takes no press: a press would start nothing.
void ChallengesController::ShowPart(Engine::GameObject* lockPanel, Engine::UI::Button* button, bool unlocked) {
    Show(lockPanel, !unlocked);
    if (button) button->SetInteractable(unlocked);
}

// Opening a tab counts as seeing its badge, so the badge is removed from the store first and
// UpdateBadges then redraws from the store. Turn On, the fifth tab, has no badge and falls to the
// default.
void ChallengesController::tabGroup_onTabChanged(int tabIndex) {
    switch (tabIndex) {
        case 0: ChallengeStore::RemoveChallengeLevelTabBadge(); break;
        case 1:
            ChallengeStore::RemoveChallengeTabBadge("dont_drop");
            // 1, 11 and 16 are the first levels of the three parts and must match those passed by
            // PlayZeduZizorPart1 to PlayZeduZizorPart3. The part badges stay on here; each goes
            // when its part is started.
            ShowPart(zeduZizorPanelLockedPart1, buttonZeduZizorPart1, ChallengeStore::IsChallengeZeduZizorLevelUnlocked(1));
            ShowPart(zeduZizorPanelLockedPart2, buttonZeduZizorPart2, ChallengeStore::IsChallengeZeduZizorLevelUnlocked(11));
            ShowPart(zeduZizorPanelLockedPart3, buttonZeduZizorPart3, ChallengeStore::IsChallengeZeduZizorLevelUnlocked(16));
            break;
        case 2: ChallengeStore::RemoveChallengeTabBadge("flip"); break;
        case 3: ChallengeStore::RemoveChallengeTabBadge("precise"); break;
        default: break;
    }
    UpdateBadges();
}

void ChallengesController::UpdateBadges() {
    Show(badgeChallenge, ChallengeStore::IsChallengeLevelTabBadgeEnabled());
    Show(badgeZeduZizor, ChallengeStore::IsChallengeTabBadgeEnabled("dont_drop"));
    Show(badgeVovude, ChallengeStore::IsChallengeTabBadgeEnabled("flip"));
    Show(badgePrecise, ChallengeStore::IsChallengeTabBadgeEnabled("precise"));
    Show(zeduZizorBadgePart1, ChallengeStore::IsZeduZizorBadgeEnabled(1));
    Show(zeduZizorBadgePart2, ChallengeStore::IsZeduZizorBadgeEnabled(2));
    Show(zeduZizorBadgePart3, ChallengeStore::IsZeduZizorBadgeEnabled(3));
}

void ChallengesController::Home() {
    if (leaving_) return;
    leaving_ = true;
    auto* host = Qel::QelController::Instance();
    // Input is off while the screen fades out and comes back on in the fade's callback. The
    // callback captures nothing and works through statics, so it does not depend on the hub still
    // existing.
    if (host) host->DisableInput();
    PanelFade::Show([] {
        if (auto* h = Qel::QelController::Instance()) h->EnableInput();
        const std::string back = previousScene;
        Engine::SceneManager::UnloadSceneAsync(kSceneName);
        // A game scene still loaded underneath only has to be uncovered. Otherwise the hub returns
        // to where it was opened from: the current main level if that was the game, or else the
        // home screen.
        if (Engine::SceneManager::IsSceneLoaded(GameController::kSceneName)) PanelFade::Hide();
        else if (back == GameController::kSceneName)
            LevelNavigation::ReloadGameScene("main", LevelDirectory::Instance()->progress().CurrentLevel());
        else LevelNavigation::ReturnHome();
    });
}

// Callers set the game class and level beforehand, through SetGameInfo or InitLevel, since the
// reload here is given neither.
void ChallengesController::LoadGame() {
    if (leaving_) return;
    leaving_ = true;
    PanelFade::Show([] {
        Engine::SceneManager::UnloadSceneAsync(kSceneName);
        LevelNavigation::ReloadGameScene();
        // Records the hub as the scene the game was entered from.
        GameController::previousScene = kSceneName;
    });
}

// Starts a mode at its stored current level, wrapping to 1 once that level is past the last: with
// 20 levels, a stored 21 becomes 1. The level is read again after ChooseLevel so the game gets the
// wrapped value.
void ChallengesController::InitLevel(const std::string& levelClass) {
    LevelProgress& progress = LevelDirectory::Instance()->progress();
    if (progress.GetLevelCurrent(levelClass) > LevelCount(levelClass)) progress.ChooseLevel(levelClass, 1);
    GameController::SetGameInfo(levelClass, progress.GetLevelCurrent(levelClass));
}

// More than a test: a false answer has already shown the "coming soon" box, so callers just
// return.
bool ChallengesController::Shipped(const std::string& levelClass, const std::string& titleId) {
    if (ChallengeModes::IsShipped(levelClass)) return true;
    ChallengeModes::ShowComingSoon(titleId);
    return false;
}

// Starts at the part's first level whatever the player reached before, and stores it as the mode's
// current level. The unlock rule is tested again here although ShowPart also disables the button,
// because the locks are refreshed only when that tab opens.
void ChallengesController::PlayZeduZizor(std::int64_t level, int part) {
    if (!ChallengeStore::IsChallengeZeduZizorLevelUnlocked(level)) return;
    if (!Shipped("dont_drop", "dont_drop_title")) return;
    // Removed after both tests, so a press that starts nothing leaves the badge in place.
    ChallengeStore::RemoveZeduZizorBadge(part);
    UpdateBadges();
    LevelDirectory::Instance()->progress().ChooseLevel("dont_drop", level);
    GameController::SetGameInfo("dont_drop", level);
    LoadGame();
}

// Continues the mode from its current level, unlike the part buttons, which go to the start of a
// part.
void ChallengesController::PlayDontDropMe() {
    if (!ChallengeStore::IsChallengeZeduZizorLevelUnlocked(1)) return;
    if (!Shipped("dont_drop", "dont_drop_title")) return;
    const int n = LevelCount("dont_drop");
    LevelProgress& progress = LevelDirectory::Instance()->progress();
    // The mode counts as finished when its last level has stars and the current level is at or
    // past it. Both are needed: a player who finished all levels and then chose part 2 stands at
    // level 11 and continues there without being asked.
    if (Stars("dont_drop", n) > 0 && progress.GetLevelCurrent("dont_drop") >= n) {
        PopupAlert* box = PopupAlert::Create(Dorvel::Localization::GetText("dont_drop_title"),
                                             Dorvel::Localization::GetText("challenge_reset_confirm"));
        if (!box) return;
        Engine::WeakRef<ChallengesController> self(this);
        box->AddAction(Dorvel::Localization::GetText("cancel"), {});
        // Nothing is reset until OK is pressed, and cancel has an empty handler. The callback
        // looks the hub up through the weak reference because the box may outlast it.
        box->AddAction(Dorvel::Localization::GetText("ok"), [self, n] {
            ChallengesController* hub = self.get();
            if (!hub) return;
            // The last level's result is reset and the current level goes back to 1 before
            // InitLevel, which reads the current level to start from.
            LevelDirectory::Instance()->progress().ResetLevel("dont_drop", n);
            LevelDirectory::Instance()->progress().ChooseLevel("dont_drop", 1);
            hub->InitLevel("dont_drop");
            hub->LoadGame();
        });
        box->Show();
        return;
    }
    InitLevel("dont_drop");
    LoadGame();
}

void ChallengesController::PlayVovudeGlass() {
    if (!ChallengeStore::IsChallengeVovudeUnlocked()) return;
    if (!Shipped("flip", "vovude_glass_title")) return;
    InitLevel("flip");
    LoadGame();
}

void ChallengesController::PlayTurnMeOn() {
    if (!Shipped("turn_on", "turn_on_title")) return;
    InitLevel("turn_on");
    LoadGame();
}

void ChallengesController::PlayPrecise() {
    if (!ChallengeStore::IsChallengePreciseUnlocked()) return;
    if (!Shipped("precise", "precise_title")) return;
    // Fewer level 1 stars than the mode has levels means the run is not complete, so a new attempt
    // starts at once. The run state is reset through the hook before the level is chosen.
    if (Stars("precise", 1) < LevelCount("precise")) {
        if (resetPrecise) resetPrecise();
        InitLevel("precise");
        LoadGame();
        return;
    }
    PopupAlert* box = PopupAlert::Create(Dorvel::Localization::GetText("precise_title"),
                                         Dorvel::Localization::GetText("challenge_reset_confirm"));
    if (!box) return;
    Engine::WeakRef<ChallengesController> self(this);
    box->AddAction(Dorvel::Localization::GetText("cancel"), {});
    box->AddAction(Dorvel::Localization::GetText("ok"), [self] {
        ChallengesController* hub = self.get();
        if (!hub) return;
        // Level 1 is the one to reset because its stars hold the best of the whole run; this
        // happens only after the player agrees.
        LevelDirectory::Instance()->progress().ResetLevel("precise", 1);
        if (resetPrecise) resetPrecise();
        hub->InitLevel("precise");
        hub->LoadGame();
    });
    box->Show();
}

}  // namespace Water::Rewards
