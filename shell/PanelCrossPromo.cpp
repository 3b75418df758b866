#include "shell/PanelCrossPromo.h"

#include "engine/core/GameObject.h"

namespace Water {

void PanelCrossPromo::Describe(Engine::TypeBuilder& t) {
    t.Field("frame", &PanelCrossPromo::frame).Field("placeholder", &PanelCrossPromo::placeholder);
}

void PanelCrossPromo::Awake() {
    if (frame) frame->SetActive(false);
    if (placeholder) placeholder->SetActive(false);
}

void PanelCrossPromo::OnEnable() { gameObject()->SetActive(false); }

}  // namespace Water
