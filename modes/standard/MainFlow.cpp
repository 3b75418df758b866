/*
 * Runs a main level by passing spawned items, the simulation start and each update to the glass
 * rule, then adding the bookkeeping for a failure. The retry count is static on MainFlowView, not
 * held here, so it does not depend on this object's lifetime; a failed poll raises it and leaving
 * the level resets it. Stars are worked out on request from the level's ink budget and the ink
 * used so far.
 */
#include "modes/standard/MainFlow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/remote/RemoteVars.h"
#include "modes/standard/MainFlowView.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelInk.h"
#include "puzzle/level/LevelTracking.h"

namespace Water::Flows {

// Cuts the list at its commas and compares whole pieces, so level 1 does not match "11". The last
// piece has no comma after it and is compared before the search gives up; an empty list is one
// empty piece and matches nothing.
bool MainFlow::IsTutorialLevel(const std::string& list, long long level) {
    std::string wanted = std::to_string(level);
    size_t start = 0;
    while (true) {
        size_t comma = list.find(',', start);
        std::string piece = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (piece == wanted) return true;
        if (comma == std::string::npos) return false;
        start = comma + 1;
    }
}

void MainFlow::OnDeserialized() {
    GameController* game = GameController::Instance();
    if (!game) return;
    // The tunable ("tutorial_hint" / "levels") when registered; the built-in list for runs without the app.
    std::string id = Dorvel::RemoteVars::ConvertLegacyId("tutorial_hint", "levels");
    std::string levels = Dorvel::RemoteVars::GetOr<std::string>(id, kTutorialLevels);
    if (IsTutorialLevel(levels, game->CurrentLevel())) {
        LevelInk::ShowTutorial();
        LevelTracking::TutorialShown(game->CurrentLevel());
    }
}

int MainFlow::StarsForInk(float inkBudget, float inkUsed) {
    // Written as a negated test so that a NaN budget also ends here.
    if (!(inkBudget > 0)) return 1;  // no budget: nothing can be left
    float left = std::max(inkBudget - inkUsed, 0.0f) / inkBudget;
    // With a budget of 10, using 3 leaves 0.7 and earns three stars, using 5 leaves 0.5 for two,
    // and using 7 leaves 0.3 for one. Overspending is clamped to 0 left.
    if (left > 0.66f) return 3;
    if (left > 0.33f) return 2;
    return 1;
}

int MainFlow::GetStarReceived() {
    LevelController* level = LevelController::Instance();
    float ink = level && level->metadata() ? level->metadata()->data.ink : 1.0f;
    return StarsForInk(ink, LevelInk::InkUsed());
}

BaseFlow::State MainFlow::OnUpdate() {
    State state = rule_.Poll();
    if (state == State::Failed) {
        // Logging comes before the increment because the message adds 1 to the count itself: the
        // first failure reads attempt 1.
        LogFailureEvent();
        ++Views::MainFlowView::retryCount;
    }
    return state;
}

void MainFlow::LogFailureEvent() {
    ++failuresLogged_;
    if (GameController* game = GameController::Instance()) LevelTracking::MainLevelFailed(game->CurrentLevel());
    if (GameController* game = GameController::Instance())
        Engine::Log::Info("Level failed: main level " + std::to_string(game->CurrentLevel()) + ", attempt " +
                          std::to_string(Views::MainFlowView::retryCount + 1) + ".");
}

void MainFlow::OnSimulationStarted() {
    rule_.OnSimulationStarted();
    Qel::PublisherAnalytics::RefreshPlayerData();
}

void MainFlow::OnAbandoned() {
    Qel::PublisherAnalytics::RefreshPlayerData();
    Views::MainFlowView::ResetRetryCounter();
}

}  // namespace Water::Flows
