#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "puzzle/level/BaseFlow.h"

namespace Water::Items {
class LightBulb;
class Pipe;
class PowerGenerator;
}  // namespace Water::Items

namespace Water::Flows {

// Rules of a Turn On level: one stroke, then the pipes pour onto pinwheels whose summed power lights
// the bulbs. The power bar follows the summed power at kBarSpeed a second (the same lag whatever the
// frame rate); the bulbs are sad up to half the pinwheels' total, excited below the whole, joyful at it.
// The level is won at the first poll whose bar reaches the whole (ratio at least 1); otherwise the
// simulation clock, restarted while the power changes, runs out and the level is retried.
class TurnOnFlow : public BaseFlow {
public:
    static constexpr float kBarSpeed = 100;  // power units a second the bar moves toward the summed power

    void OnInitialized() override;
    void OnItemSpawned(Items::Item* item) override;
    void OnSimulationStarted() override;
    State OnUpdate() override;
    std::string GetLevelIDPrefix() override { return "50"; }

    void DrawController_onDrawEnded();

    float maxPower() const { return maxPower_; }
    float lastPower() const { return lastPower_; }
    float barValue() const { return bar_; }
    // The bar against the pinwheels' total; 0 without pinwheels.
    float Ratio() const { return maxPower_ > 0 ? bar_ / maxPower_ : 0.0f; }
    const std::vector<Engine::WeakRef<Items::LightBulb>>& lightBulbs() const { return lightBulbs_; }

private:
    std::vector<Engine::WeakRef<Items::LightBulb>> lightBulbs_;
    std::vector<Engine::WeakRef<Items::Pipe>> pipes_;
    std::vector<Engine::WeakRef<Items::PowerGenerator>> powerGenerators_;
    float maxPower_ = 0;
    float lastPower_ = -1;
    float bar_ = 0;
};

}  // namespace Water::Flows
