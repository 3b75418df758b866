/*
 * Starts the game's services once the store is open and then serves as the shared point for
 * feature switches, level queries and notifications. The start-up sequence registers remote
 * defaults, connects the screens and rewards through callbacks, and finally builds the main level
 * list, which needs both. After that, per-frame work is small: a won level is saved late in its
 * frame, and PollServices waits for the experiment service and the remote values before it applies
 * them. The static helpers read the level directory and the remote variables afresh at every call.
 */
#include "shell/AppController.h"

#include <cstdint>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/currency/PanelCurrency.h"
#include "economy/screens/CosmeticController.h"
#include "economy/screens/CosmeticTile.h"
#include "economy/screens/NotEnoughCoinsController.h"
#include "economy/screens/ShopController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "foundation/host/QelController.h"
#include "foundation/host/UtcClock.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "monetisation/experiments/MABController.h"
#include "monetisation/services/LocalNotifications.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelProgress.h"
#include "monetisation/analytics/AdjustExtension.h"
#include "puzzle/level/SpawnedObjects.h"
#include "rewards/events/Events.h"
#include "rewards/common/RewardServices.h"
#include "rewards/race/RaceController.h"
#include "shell/MainController.h"

namespace Water {

using Dorvel::RemoteVars;
using Dorvel::SecurePrefs;
using I = std::int32_t;

void AppController::Describe(Engine::TypeBuilder& t) { t.Field("soundClick", &AppController::soundClick); }

// A second application object, as when its scene is loaded again, removes itself and leaves the
// first one in charge. An instance equal to this one passes, since the store's listener may have
// registered it already.
void AppController::Awake() {
    AppController* live = Instance();
    if (live && live != this) {
        Engine::Destroy(gameObject());
        return;
    }
    SceneSingleton::Awake();
}

// The order matters: the store's keys come first, the remote defaults precede the reads in
// ValidateMainLevelList, and the callbacks are in place before the list is built. A duplicate
// object leaves before any of this, so the session is not counted twice.
void AppController::OnSecurePrefsInitialized() {
    // 1-2: one application object for the run (this listener may run before Awake).
    AppController* live = Instance();
    if (live && live != this) {
        Engine::Destroy(gameObject());
        return;
    }
    if (!live) SceneSingleton::Awake();
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    // 3: the wallet's key exists from the first start on.
    Wallet::OnStoreOpened();
    // 4: a player class once per installation.
    if (!SecurePrefs::HasKey("player_class")) {
        int drawn = Engine::Random::Shared().Range(0, 5);
        SecurePrefs::SetString("player_class", kPlayerClasses[drawn]);
        // Looked at only when the class is first drawn: an installation that has none yet but
        // already stands at level 2 or later is marked as an old user.
        if (CurrentLevel() >= 2) isOldUser = 1;
    }
    // 5
    SecurePrefs::AddLong("session_order", 1);
    // 6: the main level list is rebuilt from the list assets (a working copy) in step 14.
    // 7
    RegisterRemoteDefaults();
    // 8
    Rewards::Events::Init();
    // 9
    Cosmetics::Init();
    // The callbacks look up the live object when they run, so they do nothing once it is gone and
    // hold no pointer that could go stale.
    PanelCoins::openShop = [] {
        if (auto* app = Instance()) app->OpenShop();
    };
    // Takes a copy of the function, so it has to follow the assignment above.
    CosmeticTile::openShop = PanelCoins::openShop;
    CosmeticTile::currentLevelId = [] { return LevelProgress::MainLevelID(CurrentLevel()); };
    // Callers must expect null while no application object is alive.
    DayService::current = []() -> const DayService* {
        auto* app = Instance();
        return app ? &app->dayService() : nullptr;
    };
    Rewards::RewardServices::updateHomeObjects = [] {
        if (auto* home = MainController::Instance()) home->UpdateObjects();
    };
    Rewards::RewardServices::updateHomePromo = [] {
        if (auto* home = MainController::Instance()) home->UpdatePromoVisibility();
    };
    CosmeticTile::levelStars = [](const std::string& gameClass, std::int64_t level) {
        auto* levels = LevelDirectory::Instance();
        return levels ? levels->progress().GetLevelStars(gameClass, level) : 0;
    };
    CosmeticController::updateObjects = [] {
        if (auto* main = MainController::Instance()) main->UpdateObjects();
    };
    ShopController::onClosed = [] { SetShopOpen(false); };
    NotEnoughCoinsController::InstallHandOver();
    // The ladder is rebuilt with the main list (step 14) and its rungs open as main levels are first won.
    LevelDirectory::onMainListRebuilt = [] { Rewards::ChallengeStore::RebuildLadder(); };
    // Registered once per run, as only the surviving object gets this far. A second registration
    // would repeat the work for every win.
    LevelDirectory::Instance()->progress().onFirstMainCompletion.AddListener(
        this, [](std::int64_t) { Rewards::ChallengeStore::UpdateChallengeLevelStates(); });
    // A first main win counts in the race the player joined.
    LevelDirectory::Instance()->progress().onFirstMainCompletion.AddListener(this, [](std::int64_t) {
        // The check keeps a win outside a joined race from being counted, and it comes before
        // Instance, so no controller is asked for needlessly.
        if (Rewards::RaceController::HasJoined()) Rewards::RaceController::Instance()->IncrementMainPlayerLevel();
    });
    // 10
    Qel::LocalNotifications::Initialize();
    // 11
    UpdateLanguageSettings();
    // 12
    Qel::AdjustExtension::Init();
    // 13: the in-app message hook of the analytics facade keeps no handler; nothing to hand over.
    // 14
    ValidateMainLevelList();
    // Set last, so it is true only after every step above has run.
    startedUp_ = true;
}

std::string AppController::LanguageNameFor(int systemLanguage) {
    switch (static_cast<Engine::SystemLanguage>(systemLanguage)) {
        case Engine::SystemLanguage::English: return "EN";
        case Engine::SystemLanguage::French: return "FR";
        case Engine::SystemLanguage::German: return "DE";
        case Engine::SystemLanguage::Korean: return "KO";
        case Engine::SystemLanguage::Japanese: return "JA";
        case Engine::SystemLanguage::ChineseSimplified: return "ZH";
        case Engine::SystemLanguage::ChineseTraditional: return "ZH-TW";
        // A system language without a case of its own, Italian for example, starts in English.
        default: return "EN";
    }
}

// A stored language wins over the system's. The system is asked only while the key is missing, so
// a later change of the device language does not alter the game's.
void AppController::UpdateLanguageSettings() {
    if (SecurePrefs::HasKey("language")) {
        Dorvel::Localization::ChangeLanguage(SecurePrefs::GetString("language"));
        return;
    }
    Dorvel::Localization::ChangeLanguage(LanguageNameFor(static_cast<int>(Engine::Application::systemLanguage())));
    // Stores the name that Localization reports after the change, not the one that was asked for.
    SecurePrefs::SetString("language", Dorvel::Localization::GetCurrentLanguageName());
}

// Collects the remote values that shape the main list and has the directory rebuild it from them.
void AppController::ValidateMainLevelList() {
    LevelListTunables tunables;
    tunables.levelVariant = RemoteVars::Get<std::string>("levelVariant");
    tunables.bossLevelEnabled = IsBossLevelEnabled();
    // The names run from BossLevel_001 to BossLevel_005 and fill entries 0 to 4.
    for (int i = 0; i < 5; ++i) tunables.bossLevels[i] = RemoteVars::Get<std::string>("BossLevel_00" + std::to_string(i + 1));
    LevelDirectory::Instance()->Rebuild(tunables);
    // During start-up the home screen may not exist yet, and then there is no text to update.
    if (MainController* home = MainController::Instance()) home->UpdateLevelText();
}

// Only exactly 1 switches the feature on: 0, 2 or a negative number all mean off.
bool AppController::IsBossLevelEnabled() { return RemoteVars::Get<I>("BossLevel_enabled") == 1; }
bool AppController::IsChallengeEnabled() { return RemoteVars::Get<I>("ui", "challenge_enabled") == 1; }
// This variable is text, so it is compared with "1" as a string, and "true" would count as off.
bool AppController::IsFillBonusEnabled() { return RemoteVars::Get<std::string>("fillBonus") == "1"; }
bool AppController::IsNewMenuActive() { return RemoteVars::Get<I>("HomeScreen") == 1; }
bool AppController::IsRaceEnabled() { return RemoteVars::Get<I>("raceEnabled") == 1; }
std::int64_t AppController::SessionOrder() { return SecurePrefs::GetLong("session_order"); }

std::int64_t AppController::CurrentLevel() { return LevelDirectory::Instance()->progress().CurrentLevel(); }
int AppController::LevelCount() { return LevelDirectory::Instance()->catalog().LevelCount(); }
void AppController::ClearSpawnedObjects() { SpawnedObjects::Clear(); }
void AppController::ApplyWaterColor() { SpawnedObjects::ApplyWaterColor(); }

void AppController::Start() {
    Engine::Input::SetMultiTouchEnabled(false);
    // A desktop process can end without a pause: a won level is saved at the end of its frame, once
    // the screen has recorded the stars and chosen the next level.
    LevelDirectory::Instance()->progress().onLevelSucceeded.AddListener(
        this, [this](const std::string&, std::int64_t, int, float) { saveDue_ = true; });
    // The subscription is made only if the host exists at this moment: it is not tried again
    // later.
    if (auto* host = Qel::QelController::Instance()) host->onRemoteVarsUpdated.AddListener(this, [this] { OnRemoteVarsUpdated(); });
}

void AppController::LateUpdate() {
    if (!saveDue_) return;
    // Cleared before saving, so several wins in one frame lead to one save.
    saveDue_ = false;
    if (auto* host = Qel::QelController::Instance()) host->SaveProgress();
}


void AppController::ApplyMABToRemoteVars() { Qel::MABController::ApplyMABToRemoteVars(); }

// Meant to be called again and again: each of the two experiment steps waits for its conditions
// and then runs once, guarded by its own flag. Until the store is loaded both are held back, while
// the day service is polled regardless.
void AppController::PollServices() {
    auto* host = Qel::QelController::Instance();
    if (host && host->isSecurePrefsLoaded) {
        using Qel::MABController;
        if (!hasInitializedMABController && MABController::Instance() && MABController::SuiteInitialized() &&
            host->IsImportantSDKsInitialized && host->HasLoadedRemoteVars) {
            // Set before the request goes out, so a request that fails is not repeated from here.
            hasInitializedMABController = true;
            MABController::Instance()->SendRequest(MABController::INTERSTITIAL_EXPERIMENT_NAME);
        }
        // The remote values must have been loaded first, as the experiment's values are laid over
        // them. This can come many polls after the request.
        if (!hasAppliedMABToRemoteVars && MABController::IsInitialized() && host->HasLoadedRemoteVars) {
            hasAppliedMABToRemoteVars = true;
            host->VerboseLog("MAB has been Initialized, applying values to RemoteVars...");
            ApplyMABToRemoteVars();
        }
    }
    dayService_.Poll();
}

// Coming back clears both the planned and the displayed notifications, and leaving plans a new
// reminder. The reminder therefore reaches only a player who stays away until the next day. Before
// the notification service is up, neither happens.
void AppController::OnServicesPause(bool paused) {
    if (!Qel::LocalNotifications::Initialized()) return;
    if (!paused) {
        Qel::LocalNotifications::CancelAllNotifications();
        Qel::LocalNotifications::HideAllNotifications();
        UpdateSubscription(false);
        return;
    }
    UpdateSubscription(false);
    // The reminder is kept for players with the new menu who have unlocked level 4.
    if (IsNewMenuActive() && LevelDirectory::Instance()->progress().IsLevelUnlocked(4)) ScheduleDailyReminder();
}

void AppController::ScheduleDailyReminder() {
    // Before the first reply of the run the time to the next day means nothing (and lies far in the past);
    // once the day has rolled over the reward is there already.
    auto left = dayService_.TimeToNextDay();
    if (!left) return;
    // The service is given a point in time, not a delay, so the remaining ticks are added to the
    // current UTC ticks.
    Qel::LocalNotifications::ScheduleNotification(Dorvel::UtcClock::NowTicks() + *left, std::string(Engine::Application::productName()),
                                                  Dorvel::Localization::GetText("daily_reward_reminder"), 0);
}

}  // namespace Water
