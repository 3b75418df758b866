#pragma once
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/Selectable.h"

namespace Qel::UI {

// The button used across the interface: a click on an interactable one asks the service host for the
// click sound and reports the button's transform (onButtonExClicked) before the ordinary click.
class ButtonEx : public Engine::UI::Button {
public:
    static void Describe(Engine::TypeBuilder& t) { Engine::UI::Button::Describe(t); }
    void OnPointerClick(Engine::UI::PointerEventData& data) override;
};

// An empty scene singleton of the interface namespace.
class MainController : public Engine::Component {
public:
    static MainController* Instance();
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Qel::UI
