#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {
class Image;
}

namespace Dorvel {

// An on/off switch drawn by two knob pictures; a click on its button flips it and raises the event.
class ToggleSetting : public Engine::Component {
public:
    using OnToggleChangedEvent = Engine::Event<bool>;
    static void Describe(Engine::TypeBuilder& t);

    bool isOn = false;                    // the editor value is the state at start
    Engine::UI::Image* knobOn = nullptr;  // shown exactly when on
    Engine::UI::Image* knobOff = nullptr; // shown exactly when knobOn is hidden
    OnToggleChangedEvent onToggleChanged;

    bool IsOn() const { return isOn; }
    void SetState(bool on, bool invokeEvent);
    void OnClick() { SetState(!isOn, true); }

    void Awake() override;
    void Start() override { SetState(isOn, false); }
};

}  // namespace Dorvel
