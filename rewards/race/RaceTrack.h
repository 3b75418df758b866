#pragma once
#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class GameObject;
namespace UI {
class RectTransform;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {

// One row of the race's progress panel: a car that glides from the start towards its place on the
// road (level / maxLevel of the way to the goal) each time the panel opens, and the level count.
class RaceTrack : public Engine::Component {
public:
    int level = 0;
    int maxLevel = 1;                            // 1 until the row is initialised
    Engine::UI::RectTransform* car = nullptr;
    Engine::GameObject* badge = nullptr;         // marks the player's row
    Engine::UI::Text* levelText = nullptr;
    float startingPosition = 0;                  // the car's anchored x at 0 levels
    float finalPosition = 0;                     // and at the goal

    void Init(int level, int maxLevel, bool isPlayer);
    // Where the car is heading now.
    float TargetX() const;

    static void Describe(Engine::TypeBuilder& t);
    void Update() override;
};

}  // namespace Water::Rewards
