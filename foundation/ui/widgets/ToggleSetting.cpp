/*
 * Start and button clicks both go through SetState, which stores the value and switches the knobs;
 * Start passes false, so applying the initial state raises no event.
 */
#include "foundation/ui/widgets/ToggleSetting.h"

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace Dorvel {

void ToggleSetting::Describe(Engine::TypeBuilder& t) {
    t.Field("isOn", &ToggleSetting::isOn).Field("knobOn", &ToggleSetting::knobOn).Field("knobOff", &ToggleSetting::knobOff);
}

void ToggleSetting::Awake() {
    if (auto* button = GetComponent<Engine::UI::Button>()) button->onClick.AddListener(this, [this] { OnClick(); });
}

void ToggleSetting::SetState(bool on, bool invokeEvent) {
    isOn = on;
    if (knobOn) knobOn->gameObject()->SetActive(on);
    // Follows knobOn's own active flag; without a knobOn it follows the value, so a lone knobOff
    // still shows for off.
    if (knobOff) knobOff->gameObject()->SetActive(!(knobOn ? knobOn->gameObject()->activeSelf() : on));
    if (invokeEvent) onToggleChanged.Invoke(isOn);
}

}  // namespace Dorvel
