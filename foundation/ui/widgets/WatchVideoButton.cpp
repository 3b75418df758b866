/*
 * Moves a fraction back and forth between 0 and 1 each frame and scales the object evenly in x and
 * y by it.
 */
#include "foundation/ui/widgets/WatchVideoButton.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Dorvel {

void WatchVideoButton::Describe(Engine::TypeBuilder& t) {
    t.Field("targetScale", &WatchVideoButton::targetScale).Field("speed", &WatchVideoButton::speed);
}

void WatchVideoButton::Start() { startScale = transform()->localScale().x; }

void WatchVideoButton::Update() {
    lerp = std::clamp(lerp + speed * static_cast<float>(direction) * Engine::Time::deltaTime(), 0.0f, 1.0f);
    // From 1 to 1.08, a fraction of 0.5 gives 1.04.
    float s = startScale + (targetScale - startScale) * lerp;
    transform()->SetLocalScale({s, s});
    // The clamp above makes both ends exactly reachable, so the direction turns there.
    if (lerp >= 1 || lerp <= 0) {
        lerp = lerp >= 1 ? 1.0f : 0.0f;
        direction = -direction;
    }
}

}  // namespace Dorvel
