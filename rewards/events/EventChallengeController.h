#pragma once
#include <cstdint>
#include <string>

#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
}
}  // namespace Engine

namespace Water::Rewards {

// The popup of a live event, opened from its home-screen panel: it offers the next event level and
// closes with its close button or the back key.
class EventChallengeController : public Dorvel::SceneSingleton<EventChallengeController> {
public:
    // Scene values.
    Engine::GameObject* window = nullptr;
    std::string eventId;
    std::string gameClass;  // the seasonal game class that plays the event's levels
    std::string sceneName;  // this popup's scene
    Engine::UI::Button* buttonPlay = nullptr;   // Play
    Engine::UI::Button* buttonClose = nullptr;  // Close

    static void Describe(Engine::TypeBuilder& t);
    // The level after the event's won ones ("level" + 1, halves to even).
    std::int64_t NextLevel() const;
    void Play();
    void Play(std::int64_t level);
    void Close();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool closed_ = false;
};

}  // namespace Water::Rewards
