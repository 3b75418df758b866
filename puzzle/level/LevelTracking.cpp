/*
 * Turns level events into calls on the analytics, attribution, social, ad and portal services.
 * Attach hooks the recorded results of the progression store; the other reports are made by direct
 * calls. The one state that links calls is TavuController's gameplayStartAfterClick: LevelReady
 * sets it, and PollGameplayStart clears it when it sends the gameplay start. The ways a level can
 * end each send the matching stop.
 */
#include "puzzle/level/LevelTracking.h"

#include "engine/input/Input.h"
#include "engine/services/OutsideServices.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "monetisation/ads/QelAds.h"
#include "monetisation/analytics/AdjustExtension.h"
#include "monetisation/analytics/AppAnalytics.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "monetisation/analytics/Tracker.h"
#include "monetisation/portals/TavuController.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelProgress.h"

namespace Water {

using Qel::AppAnalytics;
using Qel::Tracker;

// Nothing here checks for an earlier call: attaching to the same store again adds a second pair of
// listeners.
void LevelTracking::Attach(LevelProgress& progress) {
    progress.onFirstMainCompletion.AddListener([](std::int64_t level) { FirstMainCompletion(level); });
    progress.onLevelSucceeded.AddListener(
        [](std::string gameClass, std::int64_t level, int stars, float playtime) { Succeeded(gameClass, level, stars, playtime); });
}

// 1, 10, 100 and 150 pass; 110 and 125 do not, since above 100 only multiples of 50 count. Zero
// and negative numbers fail all three tests.
bool LevelTracking::IsAttributedUnlock(std::int64_t n) { return n == 1 || (n >= 2 && n <= 100 && n % 10 == 0) || (n > 100 && n % 50 == 0); }

void LevelTracking::FirstMainCompletion(std::int64_t level) {
    std::string unlock = "unlockLevel." + std::to_string(level);
    Tracker::Log(unlock, {Tracker::PayloadBasic()});
    // The event name above carries the level just completed, this payload the one it opens:
    // completing 20 logs "unlockLevel.20" and a payload for 21.
    Tracker::Log("player.unlockLevel", {Tracker::PayloadBasic(), AppAnalytics::PayloadUnlockLevel(level + 1)});
    if (IsAttributedUnlock(level)) Qel::AdjustExtension::TrackEvent(unlock);
    auto& social = Engine::SocialNetwork::Get();
    if (social.IsInitialized()) {
        // Only 20, 30, 40 and 60 map to a standard event; for other levels, 50 included, the
        // pointer stays null and nothing is sent.
        const char* standard = level == 20 ? "fb_mobile_search" : level == 30 ? "fb_mobile_add_to_wishlist"
                             : level == 40 ? "fb_mobile_add_to_cart" : level == 60 ? "fb_mobile_complete_registration" : nullptr;
        if (standard) social.LogAppEvent(standard);
    }
}

// The typed completion event goes out for every game class; the hub event, the social event and
// the player data refresh are kept to "main".
void LevelTracking::Succeeded(const std::string& gameClass, std::int64_t level, int stars, float activePlaytime) {
    std::string n = std::to_string(level);
    if (gameClass == "main") {
        Tracker::Log("player.successLevel", {Tracker::PayloadBasic(), AppAnalytics::PayloadLevel(stars, activePlaytime)});
        auto& social = Engine::SocialNetwork::Get();
        // Shares its name with the first-completion event but goes to the social network on each
        // reported success, with the stars as a parameter. It is skipped, not queued, while the
        // network is uninitialised.
        if (social.IsInitialized()) social.LogAppEvent("unlockLevel." + n, {{"star", std::to_string(stars)}});
    }
    Qel::DDNAExtension::TrackLevelCompleted("level_ " + n, "level_" + n, gameClass, stars, 0, 0);
    if (gameClass == "main") Qel::PublisherAnalytics::RefreshPlayerData();
}

void LevelTracking::LevelReady() {
    Qel::AdPlacementRules::Instance().UpdateBannerVisibility();
    if (auto* ads = Qel::QelAds::Instance()) ads->RefreshAllAds();
    // Set on every call, so a reloaded level waits for a new press before its gameplay start is
    // sent.
    Qel::TavuController::gameplayStartAfterClick = true;
}

void LevelTracking::PollGameplayStart() {
    if (!Qel::TavuController::gameplayStartAfterClick || !Engine::Input::GetMouseButtonDown(0)) return;
    // Cleared before the start is sent, so later presses in the same level send no second one.
    Qel::TavuController::gameplayStartAfterClick = false;
    Qel::TavuController::GameplayStart();
}

void LevelTracking::LevelStarted(const GameController& game) {
    Qel::DDNAExtension::TrackLevelStarted(game.CurrentLevelID(), game.LevelID(), game.CurrentGameClass());
}

void LevelTracking::LevelFailed(const GameController& game) {
    // Sent whether or not a press had marked a start, as when a level fails before it is touched.
    Qel::TavuController::GameplayStop();
    Qel::DDNAExtension::TrackLevelFailed(game.CurrentLevelID(), game.LevelID(), game.CurrentGameClass());
}

void LevelTracking::LevelAbandoned(const GameController& game) {
    Qel::TavuController::GameplayStop();
    Qel::DDNAExtension::TrackLevelAbandoned(game.CurrentLevelID(), game.LevelID(), game.CurrentGameClass());
}

void LevelTracking::LevelCompleted() { Qel::TavuController::GameplayStop(); }

void LevelTracking::GameplayStopped() { Qel::TavuController::GameplayStop(); }

// Leaves the gameplay stop and the typed failure event to LevelFailed.
void LevelTracking::MainLevelFailed(std::int64_t level) {
    Tracker::Log("player.failLevel", {Tracker::PayloadBasic(), AppAnalytics::PayloadFail(level)});
    Qel::AdjustExtension::TrackLevelAttempt();
    Qel::PublisherAnalytics::RefreshPlayerData();
}

// The same attempt call as in MainLevelFailed, so using both for one play would count two
// attempts.
void LevelTracking::MainResultRecorded() { Qel::AdjustExtension::TrackLevelAttempt(); }

void LevelTracking::TutorialShown(std::int64_t level) { Tracker::Log("player.tutorial." + std::to_string(level), {Tracker::PayloadBasic()}); }

}  // namespace Water
