#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "modes/GlassRule.h"
#include "puzzle/level/BaseFlow.h"

namespace Engine {
class GameObject;
class Rigidbody2D;
}  // namespace Engine

namespace Water::Items {
class Balloon;
class Fish;
}  // namespace Water::Items

namespace Water::Flows {

// Rules of a bonus level: nothing is drawn; the marked pieces (custom data "1") are dragged into
// place as ghosts (their colliders are triggers) and once the last one is let go they turn solid and
// the water runs. Won when every glass smiles and every fish has won; always 3 stars.
class BonusFlow : public BaseFlow {
public:
    enum class Objective { FillTheGlass = 0, ReviveTheFish = 1 };
    static constexpr const char* kMarked = "1";
    static constexpr int kPieceSortingOrder = 10;  // marked pieces are drawn over the level

    // A marked piece: an item whose own custom data is exactly "1".
    static bool IsMarkedItem(const Items::Item* item);
    // Every collider of the object and its children becomes a trigger (false) or solid (true).
    static void SetObjectCollidersEnabled(Engine::GameObject* object, bool enabled);

    void OnDeserialized() override {}
    void OnItemSpawned(Items::Item* item) override;
    void OnSimulationStarted() override;
    int GetStarReceived() override { return 3; }
    State OnUpdate() override;
    std::string GetThumbnailPrefix() override { return "thumbs_"; }
    std::string GetLevelIDPrefix() override { return "70"; }
    void LogFailureEvent() {}

    // The body's object has been let go already.
    bool IsObjectMarked(const Engine::Rigidbody2D* body) const;
    // Records a let-go piece; the last one makes every piece solid and starts the simulation.
    void MarkObjectDragged(Engine::Rigidbody2D* body);

    bool ShouldDisableDraw() const { return shouldDisableDraw_; }
    bool IsAllPipeEmpty() const { return rule_.IsAllPipeEmpty(); }
    bool IsGlassVolumeChanged() const { return rule_.IsGlassVolumeChanged(); }
    // The marked pieces still alive, in spawn order.
    std::vector<Engine::GameObject*> DynamicObjects() const;
    std::size_t markedCount() const { return markDynamicObjects_.size(); }
    std::size_t fishCount() const { return fish_.size(); }
    std::size_t balloonCount() const { return balloons_.size(); }

private:
    GlassRule rule_;
    std::vector<Engine::WeakRef<Items::Fish>> fish_;
    std::vector<Engine::WeakRef<Items::Balloon>> balloons_;  // kept; nothing reads them
    std::vector<Engine::WeakRef<Engine::GameObject>> dynamicObjects_;
    std::set<const Engine::GameObject*> markDynamicObjects_;
    bool shouldDisableDraw_ = false;
    bool started_ = false;
};

}  // namespace Water::Flows
