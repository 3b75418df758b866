#pragma once
#include <string>

#include "engine/core/Object.h"
#include "puzzle/level/BaseFlow.h"

namespace Engine {
class GameObject;
}
namespace Water::Items {
class Glass;
class Pipe;
}  // namespace Water::Items

namespace Water::Flows {

namespace Views {
class PreciseFlowView;
}

// Rules of a Precise attempt: one press opens the pipe, its release closes it for good; once the glass
// has not gained water for EvaluationDuration seconds a full glass wins and anything less costs a life,
// as does water on a hot surface. The glass played is the run's `currentLevel`, swapped in for the
// level text's placeholder glass. Drawing and the simulation clock are off.
class PreciseFlow : public BaseFlow {
public:
    static constexpr float EvaluationDuration = 4;  // seconds without a new wet circle that end an attempt
    // Seconds from the press within which water must reach the glass; a press that never pours (a pipe
    // that is empty or aimed away) would otherwise never end the attempt.
    static constexpr float PourTimeLimit = 8;
    static constexpr int kLives = 3;

    static inline int currentLevel = 1;  // number of the glass being played, for the whole app run
    static inline int currentLives = kLives;

    static void ResetProgress();
    static void ResetLives() { currentLives = kLives; }
    // The glass count of a run: the level count of "precise".
    static int GlassCount();
    // "Items/Challenges/PreciseGlass" + n, n the current glass clamped to the glass count.
    static std::string GlassTemplate();

    void OnInitialized() override;
    void OnReady() override;
    void OnItemSpawned(Items::Item* item) override;
    void OnSimulationStarted() override;
    State OnUpdate() override;
    std::string GetLevelIDPrefix() override { return "40"; }

    void Lose();
    void HotItem_onContact(Engine::GameObject* go);

    Items::Glass* glass() const { return glass_.get(); }
    Items::Pipe* pipe() const { return pipe_.get(); }
    bool isOpened() const { return isOpened_; }
    bool isLosing() const { return isLosing_; }

private:
    Views::PreciseFlowView* view() const;
    void Prepare(Items::Glass& g);

    Engine::WeakRef<Items::Glass> glass_;
    Engine::WeakRef<Items::Pipe> pipe_;
    float lastVolume_ = 0;
    float timer_ = 0;
    float dryTimer_ = 0;  // seconds since the press while the glass is still dry
    bool isOpened_ = false;
    bool isClosed_ = false;
    bool isLosing_ = false;
};

}  // namespace Water::Flows
