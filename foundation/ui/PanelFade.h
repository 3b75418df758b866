#pragma once
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/Singleton.h"

namespace Engine {
class GameObject;
namespace UI {
class CanvasGroup;
}
}  // namespace Engine

namespace Water {

// The full-screen fade that covers every change of screen. Made on first use from the template
// "Singletons/Water.PanelFade" and kept for the run. Show fades in (3 alpha per second of unscaled time,
// touches blocked) and then runs its action; Hide jumps to opaque, lets touches through, fades out,
// deactivates the overlay and runs its action. A Show during a fade-in and a Hide on a hidden overlay
// or during a fade-out drop their action; both tell the caller so (false) so that nothing a dropped
// action would have undone stays behind.
class PanelFade : public Dorvel::Singleton<PanelFade> {
public:
    static constexpr float kAlphaPerSecond = 3.0f;

    Engine::GameObject* overlay = nullptr;        // the object switched on while shown or fading
    Engine::UI::CanvasGroup* canvasGroup = nullptr;  // on the overlay: its alpha and touch blocking

    // Fade to opaque, then run the action (at once, within the call, when already opaque and idle).
    // False when the action was dropped because a fade-in already runs.
    static bool Show(std::function<void()> action = {});
    // Fade to transparent, then run the action. False when it was dropped (hidden, or fading out).
    static bool Hide(std::function<void()> action = {});
    // What every opener does: block the host's input, fade in, release input and run the action.
    // Input is released even when the fade drops the action, so a tap that lands during another fade
    // never leaves touch dead. False when the action was dropped.
    static bool ShowBlockingInput(std::function<void()> action);
    // A fade in or out runs.
    static bool isFading();

    float alpha() const;
    // Sets the opacity without changing whether the overlay is active.
    void SetAlpha(float value);
    bool isFadingIn() const { return fadingIn_; }
    bool isFadingOut() const { return fadingOut_; }

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;

private:
    bool DoShow(std::function<void()> action);
    bool DoHide(std::function<void()> action);
    Engine::Task FadeIn(std::function<void()> action);
    Engine::Task FadeOut(std::function<void()> action);
    void SetBlocking(bool blocking);

    Engine::Coroutine fadeIn_;
    Engine::Coroutine fadeOut_;
    float alpha_ = 0;
    bool fadingIn_ = false;
    bool fadingOut_ = false;
};

}  // namespace Water
