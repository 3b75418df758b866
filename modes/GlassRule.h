#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "puzzle/level/BaseFlow.h"

namespace Water::Items {
class Glass;
class Item;
class Pipe;
}  // namespace Water::Items

namespace Water::Flows {

// The completion rule of the glass-filling modes: the level is won when every glass smiles, lost when
// a glass body stops being simulated or the water is spent without that. Progress keeps the clock full.
class GlassRule {
public:
    // Keeps items named exactly "Pipe" and "Glass".
    void OnItemSpawned(Items::Item* item);
    // Opens every pipe and forgets the volumes seen.
    void OnSimulationStarted();
    BaseFlow::State Poll();

    // One frame's volume and pipe tracking (restarting the clock while water moves), without a verdict:
    // the modes with rules of their own (fish) judge from it.
    struct Tracking {
        std::size_t glasses = 0;    // glasses of the level, destroyed ones included
        std::size_t simulated = 0;  // of them, with a simulated body on an active object
        bool allSmiling = true;     // every glass smiles (true without glasses)
    };
    Tracking Track();

    bool IsAllPipeEmpty() const { return isAllPipeEmpty_; }
    bool IsGlassVolumeChanged() const { return isGlassVolumeChanged_; }
    std::vector<Items::Glass*> glasses() const;
    std::vector<Items::Pipe*> pipes() const;

private:
    std::vector<Engine::WeakRef<Items::Pipe>> pipes_;
    std::vector<Engine::WeakRef<Items::Glass>> glasses_;
    std::vector<float> lastGlassesVolume_;
    bool isAllPipeEmpty_ = false;
    bool isGlassVolumeChanged_ = false;
};

}  // namespace Water::Flows
