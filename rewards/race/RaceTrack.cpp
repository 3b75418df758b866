/*
 * Drives one car along its road: Init stores the level and puts the car back at the start, then
 * Update closes part of the gap to TargetX every frame. The car slows down as it nears its place.
 */
#include "rewards/race/RaceTrack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"

namespace Water::Rewards {

void RaceTrack::Describe(Engine::TypeBuilder& t) {
    using C = RaceTrack;
    t.Field("car", &C::car).Field("badge", &C::badge).Field("levelText", &C::levelText);
    t.Field("startingPosition", &C::startingPosition).Field("finalPosition", &C::finalPosition);
}

void RaceTrack::Init(int newLevel, int newMaxLevel, bool isPlayer) {
    level = newLevel;
    maxLevel = newMaxLevel;
    if (car) car->SetAnchoredPosition({startingPosition, car->anchoredPosition().y});
    if (badge) badge->SetActive(isPlayer);
    if (levelText) levelText->SetText(Dorvel::Localization::GetText("race_levels", {{"0", std::to_string(level)}}));
}

float RaceTrack::TargetX() const {
    // A goal of zero or less leaves the car at the start instead of dividing by it.
    const float share = maxLevel > 0 ? std::clamp(static_cast<float>(level) / static_cast<float>(maxLevel), 0.0f, 1.0f) : 0.0f;
    return startingPosition + (finalPosition - startingPosition) * share;
}

void RaceTrack::Update() {
    if (!car) return;
    Engine::Vec2 at = car->anchoredPosition();
    // The clamp prevents overshooting: a frame of half a second or more lands the car exactly on
    // its target.
    const float step = std::clamp(2.0f * Engine::Time::deltaTime(), 0.0f, 1.0f);
    car->SetAnchoredPosition({at.x + (TargetX() - at.x) * step, at.y});
}

}  // namespace Water::Rewards
