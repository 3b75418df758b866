#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Water::Rewards {

class EventItem;

// A home-screen panel of one live event: shown while the event runs and is not completed, with the
// time left and the event's progress; a press opens the event's popup scene.
class PanelEventPromo : public Engine::Component {
public:
    // Scene values.
    Engine::UI::Text* timerText = nullptr;
    Engine::UI::Text* progressText = nullptr;
    Engine::UI::Button* button = nullptr;  // OnClick
    std::string id;                        // the event id
    std::string popupSceneName;            // the event's popup scene
    std::string progressVariableName = "level";

    const EventItem* eventItem = nullptr;  // the event of `id` (the placeholder for an id not registered)

    static void Describe(Engine::TypeBuilder& t);
    // "N days left" from a day on, else hh:mm:ss; never below zero.
    static std::string TimeLeftText(std::int64_t seconds);

    void Init();
    void UpdateVisibility();
    void OnClick();

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace Water::Rewards
