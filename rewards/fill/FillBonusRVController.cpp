/*
 * Places two marks on a track and swings a bar between them. Initialize turns the two fractions
 * into positions and stores their distance in diff; Update then moves Lerp back and forth and
 * scales the bar by it until Stop freezes it where it stands.
 */
#include "rewards/fill/FillBonusRVController.h"

#include <algorithm>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace Water::Rewards {

void FillBonusRVController::Describe(Engine::TypeBuilder& t) {
    using C = FillBonusRVController;
    t.Field("dottedLineLower", &C::dottedLineLower).Field("dottedLineUpper", &C::dottedLineUpper).Field("fill", &C::fill);
    t.Field("fillGraphic", &C::fillGraphic).Field("linePositionLower", &C::linePositionLower);
    t.Field("linePositionUpper", &C::linePositionUpper).Field("maskScaleFull", &C::maskScaleFull).Field("speed", &C::speed);
}

// Leaves Lerp, direction and isStopped alone, so a repeated call moves the marks without
// restarting the swing.
void FillBonusRVController::Initialize(float start, float end) {
    if (fillGraphic) fillGraphic->SetColor(Cosmetics::GetUsedWater().color);
    diff = end - start;
    // With track ends at y 0 and 100, 0.2 lands at 20; the clamp keeps a mark on the track.
    auto at = [this](float t) { return linePositionLower + (linePositionUpper - linePositionLower) * std::clamp(t, 0.0f, 1.0f); };
    if (dottedLineLower) dottedLineLower->SetLocalPosition(at(start));
    if (dottedLineUpper) dottedLineUpper->SetLocalPosition(at(end));
    if (fill) {
        fill->SetLocalPosition(dottedLineLower ? dottedLineLower->localPosition() : at(start));
        fill->SetLocalScale({fill->localScale().x, 0});
    }
}

void FillBonusRVController::Update() {
    if (isStopped) return;
    Lerp = std::clamp(Lerp + speed * static_cast<float>(direction) * Engine::Time::deltaTime(), 0.0f, 1.0f);
    // With diff 0.3, full scale 1 and Lerp 0.5 the bar's vertical scale is 0.15.
    if (fill) fill->SetLocalScale({fill->localScale().x, maskScaleFull * diff * Lerp});
    // The clamp above makes the ends exact, so the turn can't be missed; at speed 0.5 one way
    // takes two seconds.
    if (Lerp >= 1.0f || Lerp <= 0.0f) {
        Lerp = Lerp >= 1.0f ? 1.0f : 0.0f;
        direction = -direction;
    }
}

}  // namespace Water::Rewards
