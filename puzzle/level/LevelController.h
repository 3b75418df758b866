#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"
#include "puzzle/level/BaseFlow.h"

namespace Water::Items {
class Item;
class Metadata;
class SleepStart;
}  // namespace Water::Items

namespace Water {

// The level as it runs: reads the level text into items under its object, keeps the level's metadata
// and sleeping pieces, starts the simulation once, and polls the rules object each frame until it
// answers Completed or Failed (raised once as onCompleted / onFailed). One per level scene.
class LevelController : public Dorvel::SceneSingleton<LevelController> {
public:
    ~LevelController() override;

    Items::Metadata* metadata() const { return metadata_.get(); }
    Flows::BaseFlow* flow() const { return flow_.get(); }
    bool isSimulated() const { return isSimulated_; }
    bool isFinished() const { return isFinished_; }
    const std::vector<Engine::WeakRef<Items::SleepStart>>& sleepStart() const { return sleepStart_; }
    // Seconds of game clock since the simulation clock last started; 0 before the simulation.
    float SimulationTime() const;
    std::string ThumbnailPrefix() const { return flow_ ? flow_->GetThumbnailPrefix() : ""; }

    // Names the level in data-error messages ("main level 3 (level_12)").
    void SetSourceName(std::string name) { sourceName_ = std::move(name); }
    const std::string& sourceName() const { return sourceName_; }
    // Number of items that the last Deserialize refused.
    int skippedItems() const { return skippedItems_; }

    // Takes the rules object (may be null) and tells it OnInitialized.
    void Initialize(std::unique_ptr<Flows::BaseFlow> flow);
    // Spawns the items of a level text in order. An item whose template, pose or record is broken is
    // logged with the level and the item named and skipped; the rest of the level is built. A text
    // that holds more than a level may (LevelLimits: items, drops) is refused whole: nothing stays
    // built and the answer is false.
    bool Deserialize(const std::string& data);
    // The active items under the level object as a level text (for level editing tools).
    std::string Serialize() const;
    // Spawns one item; null when it was refused.
    Items::Item* SpawnItem(const std::string& templateName, const std::string& transformData,
                           const std::string& itemData);
    void OnItemSpawned(Items::Item* item);
    void Ready();
    // Wakes the sleeping pieces and starts the clock; only the first call acts.
    void StartSimulation();
    void ResetSimulationTimer();

    Engine::Event<> onCompleted;
    Engine::Event<> onFailed;
    std::string editorGameClass;  // a class picked in a level editor; unused by the game

    static void Describe(Engine::TypeBuilder& t);
    void Update() override;
    void OnDestroy() override;

private:
    static void ApplyCustomCulture();
    void ReportDataError(int index, const std::string& templateName, const std::string& what);

    Engine::WeakRef<Items::Metadata> metadata_;
    std::vector<Engine::WeakRef<Items::SleepStart>> sleepStart_;
    double simulationStartTime_ = 0;
    bool isSimulated_ = false;
    bool isFinished_ = false;
    std::unique_ptr<Flows::BaseFlow> flow_;
    std::string sourceName_ = "level";
    int skippedItems_ = 0;
    int spawnIndex_ = 0;
};

}  // namespace Water
