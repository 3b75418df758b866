#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {

// One day tile of an event's level select: its day, the stars won there, a lock on the days to come
// and, on the next day while the wait runs, the countdown with the video that skips it.
class EventLevelItem : public Engine::Component {
public:
    std::int64_t level = 0;
    std::string progressPrefix = "level_";
    Engine::UI::Text* dayText = nullptr;
    std::vector<Engine::GameObject*> stars;
    Engine::GameObject* panelLock = nullptr;
    Engine::GameObject* panelWatchVideo = nullptr;
    Engine::UI::Text* timerText = nullptr;
    Engine::UI::Button* button = nullptr;  // OnClick

    static void Describe(Engine::TypeBuilder& t);
    void Init(std::int64_t day);
    void Lock();
    void OfferWatchVideo();
    void OnClick();

    void Awake() override;
    void Update() override;
};

}  // namespace Water::Rewards
