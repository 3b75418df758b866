#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/ui/WindowPunch.h"

namespace Water {

// The entrance of the small popups: the message box's punch of the window.
inline void PunchIn(Engine::GameObject* window) {
    if (!window) return;
    Dorvel::PunchWindow(window).SetTarget(window);
}

// The entrance of a popup whose skip button comes late: the window punches in, the button shows after
// `delay` seconds, growing in.
inline Engine::Task PunchInWithLateSkip(Engine::GameObject* window, Engine::GameObject* skip, float delay) {
    if (skip) {
        skip->SetActive(false);
        skip->transform()->SetLocalScale({0, 0});
    }
    PunchIn(window);
    co_await Engine::Wait::For(delay);
    if (skip) {
        skip->SetActive(true);
        Engine::Tweens::Scale(skip->transform(), 1.0f, 0.2f).SetEase(Engine::Ease::OutBack).SetTarget(skip);
    }
}

}  // namespace Water
