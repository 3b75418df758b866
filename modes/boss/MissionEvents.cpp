/*
 * Builds one analytics record per mission event and sends it in one of two forms. The four public
 * methods differ only in event name and coins, and all go through Send, which refreshes the player
 * data before filling in the record.
 */
#include "modes/boss/MissionEvents.h"

#include "economy/cosmetics/Cosmetics.h"
#include "economy/wallet/Wallet.h"
#include "foundation/prefs/SecurePrefs.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "puzzle/level/GameController.h"

namespace Water::Flows {

// The -1 marks an event without a reward; Send tests for a negative value.
void MissionEvents::Started(std::int64_t attempt) const { Send("missionStarted", attempt, -1); }
void MissionEvents::Failed(std::int64_t attempt) const { Send("missionFailed", attempt, -1); }
void MissionEvents::Abandoned(std::int64_t attempt) const { Send("missionAbandoned", attempt, -1); }
void MissionEvents::Completed(std::int64_t attempt, std::int64_t coins) const { Send("missionCompleted", attempt, coins); }

void MissionEvents::Send(const std::string& event, std::int64_t attempt, std::int64_t coins) const {
    Qel::PublisherAnalytics::RefreshPlayerData();
    Qel::PublisherAnalytics::Mission mission;
    mission.type = type;
    mission.name = name;
    GameController* game = GameController::Instance();
    // The test is for presence, not value, so an explicit id of 0 is sent as 0 rather than
    // replaced by the current level.
    mission.id = id ? *id : static_cast<std::int32_t>(game ? game->CurrentLevel() : GameController::selectedLevel());
    mission.attempt = attempt;
    // Hints are read only once the store is initialised; before that the balance is reported as 0.
    const bool store = Dorvel::SecurePrefs::IsInitialized();
    mission.additionalData = {{"booster_balance", {{"hint", store ? Wallet::Hints() : 0}}},
                              {"items", {{"cup", Cosmetics::GetUsedGlass().id},
                                         {"water", Cosmetics::GetUsedWater().id},
                                         {"pen", Cosmetics::GetUsedPencil().id}}}};
    // A completion that pays 0 coins still takes the second branch and carries a reward record of
    // 0.
    if (coins < 0) Qel::PublisherAnalytics::MissionEvent(event, mission);
    else Qel::PublisherAnalytics::MissionEvent(event, mission, "level_complete", {{"coin", "coin", coins}});
}

}  // namespace Water::Flows
