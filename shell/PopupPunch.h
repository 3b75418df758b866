#pragma once
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Water {

// The entrance of the small popups: the message box's punch of the window.
inline void PunchIn(Engine::GameObject* window) {
    if (!window) return;
    Engine::Tweens::PunchScale(window->transform(), {0.15f, 0.15f}, 0.2f, 10, 1).SetEase(Engine::Ease::OutBack).SetTarget(window);
}

}  // namespace Water
