#pragma once
#include <string>

namespace Water::Items {
class Item;
}

namespace Water::Flows {

// The rules object of a mode, made new for every level attempt and driven by the level controller.
// Constructors do nothing but make empty lists: callers may make one just to read a prefix.
class BaseFlow {
public:
    enum class State { Progress = 0, Completed = 1, Failed = 2 };

    virtual ~BaseFlow() = default;

    // Hooks in calling order within one attempt.
    virtual void OnInitialized() {}
    virtual void OnReady() {}
    virtual void OnDestroyed() {}
    virtual void OnDeserialized() {}
    virtual void OnItemSpawned(Items::Item* item) { (void)item; }
    virtual void OnSimulationStarted() {}
    // Stars earned so far in this attempt.
    virtual int GetStarReceived() { return 0; }
    // Asked every frame while the level is simulated and unfinished; the first non-Progress answer ends it.
    virtual State OnUpdate() { return State::Progress; }
    virtual void OnAbandoned() {}
    // Prefix of the preview file saved after a win; empty: none is saved.
    virtual std::string GetThumbnailPrefix() { return ""; }
    // Two-digit prefix of the level identifier ("10" main).
    virtual std::string GetLevelIDPrefix() { return ""; }
};

}  // namespace Water::Flows
