#pragma once
#include <cstdint>
#include <string>

namespace Water {

class GameController;
class LevelProgress;

// What the level session reports to the ads and analytics services: the typed level events, the hub,
// attribution and social events of recorded results, the web-portal gameplay markers, and the ad refresh
// at every start of the level scene.
class LevelTracking {
public:
    // Listens to the results the progression store records (first completions and starred results).
    static void Attach(LevelProgress& progress);

    // The level is set up: banner rule, ad refresh, and the next pointer press marks gameplay start.
    static void LevelReady();
    // Each frame of the level scene: the first pointer press after LevelReady.
    static void PollGameplayStart();
    static void LevelStarted(const GameController& game);
    static void LevelFailed(const GameController& game);
    static void LevelAbandoned(const GameController& game);
    static void LevelCompleted();
    // Play stopped without a level event (leaving or retrying a won level).
    static void GameplayStopped();

    // A main level's failure (also by time-out): "player.failLevel" and the attempt.
    static void MainLevelFailed(std::int64_t level);
    // A main level's result was recorded: the attempt.
    static void MainResultRecorded();
    // The drawing tutorial of a main level is shown.
    static void TutorialShown(std::int64_t level);

    // "unlockLevel." + n goes to the attribution service for level 1, every tenth up to 100, every fiftieth above.
    static bool IsAttributedUnlock(std::int64_t level);

private:
    static void FirstMainCompletion(std::int64_t level);
    static void Succeeded(const std::string& gameClass, std::int64_t level, int stars, float activePlaytime);
};

}  // namespace Water
