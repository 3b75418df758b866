#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "puzzle/level/BaseFlow.h"

namespace Engine {
class GameObject;
}
namespace Water::Items {
class Glass;
class Item;
class Pipe;
}  // namespace Water::Items

namespace Water::Flows {

// Rules of a Zed'u Zizor level: the player taps pieces away (the first tap starts the simulation);
// the level is won once every glass has touched a hot surface and 3 s have passed, and lost as soon
// as a drop touches one or a glass falls out. There is no simulation clock.
class DontDropFlow : public BaseFlow {
public:
    static constexpr int EvaluationDuration = 3;  // seconds every glass must stay reached before the win
    // A hint video was completed in this level: the next attempts show the labels without a video.
    static inline bool showHintOnRetry = false;

    void OnInitialized() override;
    void OnReady() override;
    void OnItemSpawned(Items::Item* item) override;
    void OnSimulationStarted() override;
    State OnUpdate() override;
    std::string GetLevelIDPrefix() override { return "20"; }

    // Labels every piece that carries a custom-data text with it; true when at least one was made.
    bool Hint();
    // Ends the attempt as lost (once per attempt): mission failed, then the screen's retry.
    void Lose();

    void Item_onRemoved();
    void HotItem_onContact(Engine::GameObject* go);
    void Glass_onDisabled();

    std::vector<Items::Glass*> Glasses() const;
    std::vector<Items::Pipe*> Pipes() const;
    int completedGlassCount() const { return static_cast<int>(completedGlasses_.size()); }
    float completedTime() const { return completedTime_; }
    bool isLosing() const { return isLosing_; }

private:
    std::vector<Engine::WeakRef<Items::Glass>> completedGlasses_;
    float completedTime_ = 0;
    bool isLosing_ = false;
    std::vector<Engine::WeakRef<Items::Pipe>> pipes_;
    std::vector<Engine::WeakRef<Items::Glass>> glasses_;
    std::vector<Engine::WeakRef<Items::Item>> objects_;
};

}  // namespace Water::Flows
