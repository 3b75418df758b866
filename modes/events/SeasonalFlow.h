#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "modes/GlassRule.h"
#include "puzzle/level/BaseFlow.h"

namespace Water::Items {
class Mooncake;
}

namespace Water::Flows {

// Rules of a seasonal event level: the glass rule with three stars and no preview. A failure adds one
// to the attempt counter of the event's own screen class, which it is given.
class SeasonalFlow : public BaseFlow {
public:
    SeasonalFlow(std::string levelIdPrefix, int& retryCount) : prefix_(std::move(levelIdPrefix)), retryCount_(retryCount) {}

    void OnInitialized() override;
    void OnItemSpawned(Items::Item* item) override { rule_.OnItemSpawned(item); }
    void OnSimulationStarted() override { rule_.OnSimulationStarted(); }
    int GetStarReceived() override { return 3; }
    State OnUpdate() override;
    std::string GetLevelIDPrefix() override { return prefix_; }

    bool IsAllPipeEmpty() const { return rule_.IsAllPipeEmpty(); }
    bool IsGlassVolumeChanged() const { return rule_.IsGlassVolumeChanged(); }

protected:
    State Failed() {
        ++retryCount_;
        return State::Failed;
    }
    GlassRule rule_;

private:
    std::string prefix_;
    int& retryCount_;
};

class ValentineFlow : public SeasonalFlow {
public:
    ValentineFlow();
};

class EasterFlow : public SeasonalFlow {
public:
    EasterFlow();
};

class WinterFlow : public SeasonalFlow {
public:
    WinterFlow();
};

// Mooncake levels: every glass wears the goddess glass, every cake must be eaten (one lost fails the
// level at once), and the stars follow the ink left, as on main levels.
class MooncakeFlow : public SeasonalFlow {
public:
    MooncakeFlow();
    void OnItemSpawned(Items::Item* item) override;
    State OnUpdate() override;
    int GetStarReceived() override;

    std::vector<Items::Mooncake*> mooncakes() const;

private:
    std::vector<Engine::WeakRef<Items::Mooncake>> mooncakes_;
};

}  // namespace Water::Flows
