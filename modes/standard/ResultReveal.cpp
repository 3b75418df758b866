/*
 * Starts the landing animations for stars and the ribbon and returns at once; confetti and the
 * taptic follow from the scale tween's completion, 0.3 seconds later.
 */
#include "modes/standard/ResultReveal.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "modes/standard/Confetti.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/ScreenObjects.h"

namespace Water::Flows::Views::ResultReveal {

void PopStar(Engine::UI::CanvasGroup* star, Engine::GameObject* confetti, Engine::GameObject* effect) {
    if (!star) return;
    star->transform()->SetLocalScale({2, 2});
    star->alpha = 1;
    Engine::Tweens::Scale(star->transform(), 1.0f, 0.3f).OnComplete([confetti] {
        BurstConfetti(confetti);
        MainServices::TriggerTaptic(2);
    });
    ScreenObjects::SetActive(effect, true);
}

void DropRibbon(Engine::UI::CanvasGroup* ribbon, Engine::GameObject* confetti) {
    if (!ribbon) return;
    // Read before the scale is set to 3, so the ribbon lands at its own size; read afterwards, it
    // would stay at 3.
    const float end = ribbon->transform()->localScale().x;
    ribbon->transform()->SetLocalScale({3, 3});
    Engine::Tweens::Scale(ribbon->transform(), end, 0.3f).SetEase(Engine::Ease::InQuad).OnComplete([confetti] {
        BurstConfetti(confetti);
        MainServices::TriggerTaptic(2);
    });
    // Runs alongside the drop and ends 0.1 seconds before the landing.
    Engine::Tweens::Fade(ribbon, 1, 0.2f);
}

}  // namespace Water::Flows::Views::ResultReveal
