/*
 * Adds a click sound and a host-wide click event to the ordinary button, and keeps a weak
 * reference to the current MainController. The base click runs even when the button is not
 * interactable or there is no host.
 */
#include "monetisation/ui/ButtonEx.h"

#include "engine/core/Object.h"
#include "foundation/host/QelController.h"

namespace Qel::UI {

void ButtonEx::OnPointerClick(Engine::UI::PointerEventData& data) {
    if (IsInteractable()) {
        if (auto* host = QelController::Instance()) {
            host->PlayClickSound();
            host->onButtonExClicked.Invoke(transform());
        }
    }
    Engine::UI::Button::OnPointerClick(data);
}

namespace {
Engine::WeakRef<MainController>& mainRef() {
    static Engine::WeakRef<MainController> ref;
    return ref;
}
}  // namespace

MainController* MainController::Instance() { return mainRef().get(); }
void MainController::Awake() { mainRef() = this; }
void MainController::OnDestroy() {
    // If a newer controller has already taken the reference, destroying the older one must not
    // clear it.
    if (mainRef().get() == this) mainRef() = {};
}

}  // namespace Qel::UI
