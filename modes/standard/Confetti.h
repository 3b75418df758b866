#pragma once
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Water::Flows::Views {

// Confetti of the result screens bursts out and fades away, so that it never stays over texts.
inline void BurstConfetti(Engine::GameObject* confetti) {
    if (!confetti) return;
    confetti->SetActive(true);
    if (auto* picture = confetti->GetComponent<Engine::UI::Image>()) {
        picture->SetAlpha(1);
        Engine::Tweens::Fade(picture, 0, 0.8f).SetDelay(0.6f);
    }
}

}  // namespace Water::Flows::Views
