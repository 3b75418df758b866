#pragma once
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/tween/Tween.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Image;
class RectTransform;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {

class RaceFloatingButton;

// The strip of five cars on the level screen: each racer's car drives along the strip by its share of
// the goal, the places' pictures go to the cars in their order, and the strip keeps the race's rivals
// moving once a second while a level is played. A strip that would cover the level's objects gives
// way to the floating button.
class RaceTrackInGame : public Engine::Component {
public:
    int totalLevelCount = 0;
    bool isInitialized = false;
    float lastUpdated = -1000;  // unscaled seconds
    std::vector<Engine::UI::RectTransform*> players;  // MaxPlayer cars, index 0 the player
    Engine::UI::RectTransform* badge = nullptr;
    bool isInGame = false;      // the strip sits on the level screen
    float startingPosition = 0; // anchored x of a car at 0 levels
    float finalPosition = 0;    // and at the goal
    RaceFloatingButton* floatingButton = nullptr;  // shown instead of the strip; may be absent
    std::vector<std::string> sprites;              // MaxPlayer car pictures by place, first place first
    Engine::UI::Button* button = nullptr;

    static constexpr Engine::Vec2 kBadgeOffset{34.5f, 55.0f};

    void UpdateUI(bool lerp, bool force);
    void OnClick();
    // The rectangle's first world corner and its size times the canvas scale.
    static Engine::Rect GetWorldRect(Engine::UI::RectTransform* rt, float scale);
    // The target x of a car at this level.
    float CarX(int level) const;
    // The place (0 first) of each car by x, the player's counted a little further back.
    static std::vector<int> Places(const std::vector<float>& xs);

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Vec2 shownScale_{1, 1};
    Engine::Task CheckCover(Engine::Vec2 scale);
    std::vector<Engine::Tween> tweens_;
};

}  // namespace Water::Rewards
