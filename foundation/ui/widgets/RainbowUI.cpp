#include "foundation/ui/widgets/RainbowUI.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Dorvel {

void RainbowUI::Describe(Engine::TypeBuilder& t) {
    t.Field("rainbow", &RainbowUI::rainbow).Field("speed", &RainbowUI::speed).Field("endX", &RainbowUI::endX);
}

void RainbowUI::Update() {
    if (!rainbow) return;
    Engine::Vec2 p = rainbow->anchoredPosition();
    p.x += speed * Engine::Time::deltaTime();
    // Reached or passed the end (on the side the strip moves to): start over.
    if ((endX <= 0 && p.x <= endX) || (endX > 0 && p.x >= endX)) p.x -= endX;
    rainbow->SetAnchoredPosition(p);
}

}  // namespace Dorvel
