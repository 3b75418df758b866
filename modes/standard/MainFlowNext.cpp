// The result panel's buttons: the next-level chain with its offers, the level browser, the boss
// offer panel and the prize claims.
#include "economy/cosmetics/Cosmetics.h"
#include "economy/wallet/FreePrize.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "foundation/ui/WindowPunch.h"
#include "puzzle/level/GameClassRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "modes/standard/MainFlowLinks.h"
#include "modes/standard/ScreenObjects.h"
#include "modes/standard/MainFlowView.h"
#include "modes/boss/BossFlowView.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/MainTunables.h"
#include "rewards/offers/BonusLevelOfferController.h"
#include "monetisation/analytics/Tracker.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/SpawnedObjects.h"
#include "puzzle/level/LevelNavigation.h"
#include "puzzle/water/Pipe.h"

namespace Water::Flows::Views {

using Dorvel::SecurePrefs;
using Engine::GameObject;
using namespace ScreenObjects;

namespace {

void ReloadGame(const std::string& levelClass, std::int64_t level) { LevelNavigation::ReloadGameScene(levelClass, level); }

}  // namespace

// Walks a chain of offers before leaving the level. An offer that opens ends the call, and the
// chain is restarted from the top by calling NextLevel again, so an offer has to be marked as done
// or it would come up again. The rating dialog gets an empty callback, so after it the player must
// press once more.
void MainFlowView::NextLevel() {
    if (leaving_) return;
    if (showRateUs) {
        ShowRateUs();
        return;
    }
    if (showBossLevel) {
        // Cleared before the panel opens, so that the NextLevel call in RejectBossLevel gets past
        // this step.
        showBossLevel = false;
        StartCoroutine(BossPanel());
        return;
    }
    const MainFlowLinks& links = MainFlowLinks::Get();
    // The callbacks below may run after this view is destroyed; through the weak reference they
    // then do nothing.
    Engine::WeakRef<MainFlowView> self(this);
    auto again = [self] {
        if (MainFlowView* view = self.get()) view->NextLevel();
    };
    // The race is proposed only after winning exactly its start level. Both links are tested
    // before use because calling an empty std::function throws.
    if (MainTunables::IsRaceEnabled() && level_ == MainTunables::RaceLevelStart() && links.raceHasOffered &&
        !links.raceHasOffered() && links.raceShowPanelJoin) {
        links.raceShowPanelJoin(again);
        return;
    }
    if (MainTunables::IsChallengeEnabled() && links.attemptChallengeUnlockedTutorial &&
        links.attemptChallengeUnlockedTutorial(level_, again))
        return;

    LevelProgress& progress = LevelDirectory::Instance()->progress();
    // The chapter tested is that of the following level, so winning the last level of a chapter is
    // where the star requirement can stop the player.
    const int chapter = LevelProgress::GetLevelChapter(level_ + 1);
    if (!progress.IsChapterUnlocked(chapter)) {
        // Closing the alert leads to the level choice, where the player can go back for more
        // stars.
        MainServices::Alert("not_enough_stars",
                            Dorvel::Localization::GetText("collect_stars_to_unlock",
                                                          {{"0", std::to_string(LevelProgress::GetStarsNeededInChapter(chapter))}}),
                            "ok", [self] {
                                if (MainFlowView* view = self.get()) view->ChooseLevels();
                            });
        return;
    }
    // The ad's outcome is not used: the move to the next level goes ahead either way.
    if (level_ >= MainTunables::InterstitialMinLevel()) {
        GameController* game = GameController::Instance();
        MainServices::ShowInterstitialAd({game ? game->CurrentLevelID() : "", "complete_level", "", 0, "complete_level",
                                          "level_complete", "complete_level", level_});
    }
    const int count = LevelDirectory::Instance()->catalog().LevelCount();
    // With 100 levels, winning 99 moves on, while winning 100 selects level 100 and opens the
    // level choice. The level loaded comes from the stored progress, not from level_ + 1.
    if (level_ < count) {
        GoToNextLevel(progress.CurrentLevel());
    } else {
        // An empty catalog has no level to select.
        if (count > 0) progress.ChooseLevel(count);
        ChooseLevels();
    }
}

// Setting leaving_ makes further presses of the result buttons return early, and input stays off
// until the fade callback turns it on again. The callback captures only the level number, so it
// does not need this view to be alive.
void MainFlowView::GoToNextLevel(std::int64_t next) {
    leaving_ = true;
    MainServices::DisableInput();
    MainServices::FadeShow([next] {
        MainServices::EnableInput();
        // Objects spawned by the finished attempt are cleared before the reload, so they do not
        // carry over into the next level.
        SpawnedObjects::Clear();
        GameController::showHintOnRetry = false;
        ReloadGame("main", next);
        const MainFlowLinks& links = MainFlowLinks::Get();
        if (MainTunables::IsNewMenuActive() && links.showNewMenu) links.showNewMenu();
        if (Rewards::BonusLevelOfferController::shouldOffer) {
            // The request is used up even when there is no bonus level to offer, so it cannot
            // surface after a later level.
            Rewards::BonusLevelOfferController::shouldOffer = false;
            if (Rewards::BonusLevelOfferController::HasLevelToOffer())
                Engine::SceneManager::LoadScene(Rewards::BonusLevelOfferController::kSceneName, Engine::LoadSceneMode::Additive);
        }
    });
}

// Leaves for the level browser under a fade. A pending rating dialog takes this press instead, and
// since it is shown before leaving_ is set, the next press still works.
void MainFlowView::ChooseLevels() {
    if (showRateUs) {
        ShowRateUs();
        return;
    }
    if (leaving_) return;
    leaving_ = true;
    MainServices::DisableInput();
    Engine::WeakRef<MainFlowView> self(this);
    MainServices::FadeShow([self] {
        MainServices::EnableInput();
        SpawnedObjects::Clear();
        // The level browser when it exists; until then the way back is the home screen.
        if (Engine::Resources::Find("Scenes/Levels", {".json"})) {
            Engine::SceneManager::UnloadSceneAsync(GameController::kSceneName);
            Engine::SceneManager::LoadScene("Levels", Engine::LoadSceneMode::Additive);
        } else if (MainFlowView* view = self.get()) {
            // Going home does not unload the scene here, so leaving_ is dropped again; otherwise
            // NextLevel and PlayBossLevel would ignore presses on this view.
            view->leaving_ = false;
            view->BaseFlowView::Home();
        }
    });
}

void MainFlowView::ShowRateUs() {
    // Cleared before the link is looked up, so with no dialog connected the next press simply
    // continues.
    showRateUs = false;
    if (auto& rate = MainFlowLinks::Get().showRateUs) rate({});
}

void MainFlowView::ShowBossLevel() {
    showBossLevel = false;
    StartCoroutine(BossPanel());
}

// Shows the boss offer in two stages: the panel at once, the decline button 1.25 seconds later.
// The offer is recorded in the preferences under the boss number as soon as it is shown, whatever
// the player answers.
Engine::Task MainFlowView::BossPanel() {
    if (SecurePrefs::IsInitialized()) SecurePrefs::SetBool("boss_level_offered_" + std::to_string(bossLevel), true);
    Qel::Tracker::Log("ui.interaction", {{{"action", "show"}, {"element", "Boss Level - " + std::to_string(bossLevel)},
                                          {"screen", "Boss Level"}}});
    if (panelBossNoThanks) {
        SetActive(panelBossNoThanks, false);
        // Scaled to zero while hidden, so that the tween after the wait grows the button from
        // nothing to full size.
        panelBossNoThanks->transform()->SetLocalScale({0, 0});
    }
    SetActive(panelBoss, true);
    if (panelBossRewardText) panelBossRewardText->SetText(std::to_string(MainTunables::BossRewardCoins()));
    Dorvel::PunchWindow(panelBossWindow);
    co_await Engine::Wait::For(1.25f);
    if (panelBossNoThanks) {
        SetActive(panelBossNoThanks, true);
        Engine::Tweens::Scale(panelBossNoThanks->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutBack);
    }
}

void MainFlowView::PlayBossLevel() {
    // When the boss mode cannot be played the press is ignored and the panel stays open, leaving
    // the decline button as the way on.
    if (leaving_ || !GameClassRegistry::CanPlay("boss")) return;
    leaving_ = true;
    // Copied so that the fade callback does not touch this view, which may be gone by then.
    const int boss = bossLevel;
    BossFlowView::ResetLives();
    MainServices::FadeShow([boss] {
        SpawnedObjects::Clear();
        ReloadGame("boss", boss);
    });
}

// Closes the offer and resumes the chain; the boss flag is already down, so NextLevel carries on
// with the race, challenge and chapter steps.
void MainFlowView::RejectBossLevel() {
    Qel::Tracker::Log("ui.interaction", {{{"action", "dismiss"}, {"element", "Boss Level - " + std::to_string(bossLevel)},
                                          {"screen", "Boss Level"}}});
    SetActive(panelBoss, false);
    NextLevel();
}

namespace {

// A cosmetic prize kind: the counter of presses, of paid videos, the message and the button.
struct PrizeKind {
    const char* push;
    const char* watch;
    const char* message;
};

// Ink has no counters, so its two keys are null and callers must test them before counting. A
// value outside the enum is treated like ink.
PrizeKind PrizeKindOf(Cosmetics::Type type) {
    switch (type) {
    case Cosmetics::Type::Water: return {"tracker_water_prize_push", "tracker_water_prize_watch", "free_prize_water_2"};
    case Cosmetics::Type::Glass: return {"tracker_glass_prize_push", "tracker_glass_prize_watch", "free_prize_glass_2"};
    case Cosmetics::Type::Pencil: return {"tracker_pencil_prize_push", "tracker_pencil_prize_watch", "free_prize_pencil_2"};
    case Cosmetics::Type::Ink: return {nullptr, nullptr, "free_prize_ink_2"};
    }
    return {nullptr, nullptr, "free_prize_ink_2"};
}

}  // namespace

// The cosmetic prize chosen by the result, for a video: granted with its badge, put on at once and
// saved. The button stays until the video has paid.
void MainFlowView::GetFreePrize() {
    const auto type = static_cast<Cosmetics::Type>(freePrizeType);
    // Refuses a prize already claimed, one never chosen, and an id the cosmetics do not know,
    // before a press is counted or a video starts.
    if (freePrizeClaimed_ || freePrizeId.empty() || !Cosmetics::Find(type, freePrizeId)) return;
    const PrizeKind kind = PrizeKindOf(type);
    if (kind.push) AddLong(kind.push);
    GameController* game = GameController::Instance();
    Engine::WeakRef<MainFlowView> self(this);
    // The press was counted above, the watch is counted only in this callback. Type, keys and id
    // are captured by value, so a player who watched the video gets the prize even if the view has
    // been destroyed meanwhile.
    MainServices::ShowRewardedAdWithRecord({game ? game->CurrentLevelID() : "", "cosmetic", "cosmetic", 1, "result_free_prize",
                                            "level_reward", "result_free_prize", level_},
                                 [self, type, kind, id = freePrizeId]() -> std::optional<Qel::AdProduct> {
                                     MainFlowView* view = self.get();
                                     if (view) {
                                         // If two videos were started for the same prize, the
                                         // second finds it claimed and returns no product, so
                                         // nothing is granted twice.
                                         if (view->freePrizeClaimed_) return std::nullopt;
                                         view->freePrizeClaimed_ = true;
                                         // Indexed by the enum's number, so the order here must
                                         // follow Cosmetics::Type: water, glass, pencil, ink.
                                         Engine::UI::Button* buttons[] = {view->buttonFreeWater, view->buttonFreeGlass,
                                                                          view->buttonFreePencil, view->buttonFreeInk};
                                         SetActive(buttons[static_cast<int>(type)], false);
                                         SetActive(view->panelFreePrize, false);
                                     }
                                     if (kind.watch) AddLong(kind.watch);
                                     // The item is unlocked before it is put on, and the save
                                     // comes after both so that it holds the two changes.
                                     Cosmetics::UnlockItem(type, id, "", true);
                                     Cosmetics::UseItem(type, id);
                                     MainServices::SaveProgress();
                                     MainServices::Alert("reward", Dorvel::Localization::GetText(kind.message), "ok");
                                     return Qel::AdProduct{"result_free_prize", {{id, "item", 1}}, {}};
                                 });
}

// The button stays until the video has paid, so a declined video keeps the prize.
void MainFlowView::Gacha() {
    // No video is spent on a wheel this build does not have.
    if (!Engine::SceneManager::CanLoad("Gacha")) return;
    // Counted only once the scene is known to load; the matching watch counter rises in the
    // callback, so the two show how many presses led to a finished video.
    AddLong("tracker_spinwheel_push");
    GameController* game = GameController::Instance();
    Engine::WeakRef<MainFlowView> self(this);
    MainServices::ShowRewardedAd({game ? game->CurrentLevelID() : "", "gacha", "gacha", 1, "result", "gacha", "gacha", level_}, [self] {
        AddLong("tracker_spinwheel_watch");
        // Only hiding the button needs the view; the wheel opens even when the view is gone.
        if (MainFlowView* view = self.get()) SetActive(view->buttonGacha, false);
        FreePrize::NewGacha();
    });
}

// Follows the same steps as Gacha with its own scene, counters and button.
void MainFlowView::GachaBall() {
    if (!Engine::SceneManager::CanLoad("GachaBall")) return;
    AddLong("tracker_gacha_push");
    GameController* game = GameController::Instance();
    Engine::WeakRef<MainFlowView> self(this);
    MainServices::ShowRewardedAd({game ? game->CurrentLevelID() : "", "gacha_ball", "gacha_ball", 1, "result_gacha_ball",
                                  "gacha_ball", "gacha_ball", level_},
                                 [self] {
                                     AddLong("tracker_gacha_watch");
                                     if (MainFlowView* view = self.get()) SetActive(view->buttonGachaBall, false);
                                     FreePrize::NewGachaBall();
                                 });
}

// Opens the wheel without a video. The ordinary wheel button is hidden along with the tutorial, so
// this result does not go on to offer the wheel again for a video.
void MainFlowView::GachaTutorial() {
    if (!Engine::SceneManager::CanLoad("Gacha")) return;
    FreePrize::NewGacha();
    SetActive(tutorialGacha, false);
    SetActive(buttonGacha, false);
    Qel::Tracker::Log("player.tutorial.freePrize", {Qel::Tracker::PayloadBasic()});
}

}  // namespace Water::Flows::Views
