#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Water::Flows::Views {
class BaseFlowView;
}

namespace Water {

class LevelController;

// One attempt at one level in the scene "Game": builds the mode's rules object and screen, loads the
// level text, runs the simulation clock, and turns failure and time-out into a retry, completion into
// the screen's result sequence and Home into leaving the level.
class GameController : public Dorvel::SceneSingleton<GameController> {
public:
    static constexpr const char* kSceneName = "Game";
    static constexpr const char* kHomeSceneName = "Main";

    // What the next level scene plays; outlives scene loads.
    // Forgets the choices kept for the run (a new launch in the same process starts from the store).
    static void ResetRunState();
    static void SetGameInfo(std::string gameClass, std::int64_t level);
    static const std::string& selectedGameClass() { return selectedGameClass_; }
    static std::int64_t selectedLevel() { return selectedLevel_; }
    static inline std::string previousScene;     // scene that Home opens; "" = the home screen
    static inline bool showHintOnRetry = false;  // the next level scene shows the hints at once

    // A mode screen's own handler for failure and time-out, run instead of Retry.
    std::function<void()> customFailedRetry;

    Flows::Views::BaseFlowView* view() const { return view_.get(); }
    const std::string& CurrentGameClass() const { return selectedGameClass_; }
    std::int64_t CurrentLevel() const { return currentLevel_; }
    std::string LevelID() const { return "level_" + std::to_string(currentLevel_); }
    std::string CurrentLevelID() const;
    bool IsRetrying() const { return isRetrying_; }
    bool IsCompleted() const { return isCompleted_; }
    // True once the set-up finished (false while loading, and for good when it failed).
    bool isReady() const { return isReady_; }
    bool setUpFailed() const { return setUpFailed_; }
    // Seconds left on the simulation clock; may be negative.
    float TimeRemaining() const;
    float SimulationMaxDuration() const { return simulationMaxDuration_; }
    float SimulationMinResetDuration() const { return simulationMinResetDuration_; }
    void SetSimulationDurations(float maxDuration, float minResetDuration);
    // Restarts the clock while strictly more than the minimum reset duration remains.
    void TryToResetSimulationTimer();
    void DisableTimer() { isTimerDisabled_ = true; }
    void EnableTimer() { isTimerDisabled_ = false; }
    bool isTimerDisabled() const { return isTimerDisabled_; }

    void Retry();
    void Home();

    // The next level scene builds this text instead of loading its level file (replays, tools).
    // `sourceName` names the text in data-error messages (a file name); "" keeps the class and level.
    static void SetLevelTextOverride(std::string levelText, std::string sourceName = "") {
        levelTextOverride_ = std::move(levelText);
        sourceNameOverride_ = std::move(sourceName);
    }

    static void Describe(Engine::TypeBuilder& t);
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Task SetUp();
    void BeginSetUp();
    void FinishSetUp(const std::string& levelText);
    void FailSetUp(const std::string& why);
    std::string SourceName() const;
    void OnLevelCompleted();
    void OnLevelFailed();
    void RunFailure();

    static inline std::string selectedGameClass_ = "main";
    static inline std::int64_t selectedLevel_ = 1;
    static inline bool gameInfoSet_ = false;
    static inline std::optional<std::string> levelTextOverride_;
    static inline std::string sourceNameOverride_;

    bool isRetrying_ = false;
    bool retryHalted_ = false;
    bool isCompleted_ = false;
    bool isTimerDisabled_ = false;
    bool isReady_ = false;
    bool setUpFailed_ = false;
    bool setUpStarted_ = false;
    std::int64_t currentLevel_ = 1;
    std::string sourceName_;  // names the level text in messages when it did not come from a level file
    float simulationMaxDuration_ = 5.0f;       // "game" / "sim_max_duration", seconds
    float simulationMinResetDuration_ = 3.0f;  // "game" / "sim_min_reset_duration", seconds
    Engine::WeakRef<Flows::Views::BaseFlowView> view_;
    Engine::WeakRef<LevelController> level_;
};

}  // namespace Water
