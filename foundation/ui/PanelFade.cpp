/*
 * Runs the screen fade as two coroutines, one toward opaque and one toward transparent, which
 * share alpha_ and have a running flag each. Show and Hide go through the singleton to DoShow and
 * DoHide, which stop the opposite fade before starting their own. A fade stopped midway does not
 * run its action.
 */
#include "foundation/ui/PanelFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "foundation/host/QelController.h"

namespace Water {

void PanelFade::Describe(Engine::TypeBuilder& t) {
    t.Field("overlay", &PanelFade::overlay).Field("canvasGroup", &PanelFade::canvasGroup);
}

void PanelFade::Awake() {
    Singleton::Awake();
    if (!canvasGroup && overlay) canvasGroup = overlay->GetComponent<Engine::UI::CanvasGroup>();
    SetAlpha(0);
    if (overlay) overlay->SetActive(false);
}

float PanelFade::alpha() const { return alpha_; }

// The value is also kept in alpha_ because the fade loops read it from there, so they end even
// when no canvas group is set.
void PanelFade::SetAlpha(float value) {
    alpha_ = value;
    if (canvasGroup) canvasGroup->alpha = value;
}

void PanelFade::SetBlocking(bool blocking) {
    if (canvasGroup) canvasGroup->blocksRaycasts = blocking;
}

bool PanelFade::Show(std::function<void()> action) { return Instance()->DoShow(std::move(action)); }
bool PanelFade::Hide(std::function<void()> action) { return Instance()->DoHide(std::move(action)); }

bool PanelFade::isFading() {
    PanelFade* fade = InstanceIfAlive();
    return fade && (fade->fadingIn_ || fade->fadingOut_);
}

bool PanelFade::ShowBlockingInput(std::function<void()> action) {
    auto* host = Qel::QelController::Instance();
    // Must come before Show, which can run the action inside the call when already opaque;
    // disabling afterwards would undo the release.
    if (host) host->DisableInput();
    bool accepted = Show([action = std::move(action)] {
        if (auto* h = Qel::QelController::Instance()) h->EnableInput();
        if (action) action();
    });
    if (!accepted && host) host->EnableInput();
    return accepted;
}

bool PanelFade::DoShow(std::function<void()> action) {
    if (fadingOut_) {
        StopCoroutine(fadeOut_);
        // A stopped coroutine never reaches its own reset, so the flag is cleared here. Alpha
        // stays where it was: from 0.4 the fade-in needs only another 0.2 seconds.
        fadingOut_ = false;
    }
    SetBlocking(true);
    if (overlay && !overlay->activeSelf()) {
        SetAlpha(0);
        overlay->SetActive(true);
    }
    if (fadingIn_) return false;
    // Set before the start, because FadeIn can finish within StartCoroutine and clear it.
    fadingIn_ = true;
    fadeIn_ = StartCoroutine(FadeIn(std::move(action)));
    return true;
}

bool PanelFade::DoHide(std::function<void()> action) {
    if (!overlay || !overlay->activeSelf()) return false;
    if (fadingIn_) {
        StopCoroutine(fadeIn_);
        fadingIn_ = false;
    }
    SetAlpha(1);
    SetBlocking(false);
    if (fadingOut_) return false;
    fadingOut_ = true;
    fadeOut_ = StartCoroutine(FadeOut(std::move(action)));
    return true;
}

Engine::Task PanelFade::FadeIn(std::function<void()> action) {
    while (alpha() < 1.0f) {
        co_await Engine::Wait::NextFrame();
        SetAlpha(alpha() + kAlphaPerSecond * Engine::Time::unscaledDeltaTime());
    }
    SetAlpha(1);
    // Cleared before the action, so that an action calling Hide does not find a fade-in to stop.
    fadingIn_ = false;
    if (action) action();
}

Engine::Task PanelFade::FadeOut(std::function<void()> action) {
    while (alpha() > 0.0f) {
        co_await Engine::Wait::NextFrame();
        SetAlpha(alpha() - kAlphaPerSecond * Engine::Time::unscaledDeltaTime());
    }
    SetAlpha(0);
    if (overlay) overlay->SetActive(false);
    fadingOut_ = false;
    if (action) action();
}

}  // namespace Water
