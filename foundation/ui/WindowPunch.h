#pragma once
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Dorvel {

// The entrance of a popup's window, as the message box's: its scale punched out and back. The tween is
// returned for a caller that chains to it; a null window gets an inert one.
inline Engine::Tween PunchWindow(Engine::GameObject* window) {
    if (!window) return {};
    return Engine::Tweens::PunchScale(window->transform(), {0.15f, 0.15f}, 0.2f, 10, 1).SetEase(Engine::Ease::OutBack);
}

}  // namespace Dorvel
