/*
 * Keeps one loading overlay alive across scenes and lends its show and hide switches to the
 * localization code for as long as it lives.
 */
#include "foundation/ui/GlobalLoadingView.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "foundation/localization/Localization.h"

namespace Water {

void GlobalLoadingView::Describe(Engine::TypeBuilder& t) { t.Field("panel", &GlobalLoadingView::panel); }

Engine::GameObject* GlobalLoadingView::target() const { return panel ? panel : gameObject(); }

void GlobalLoadingView::Awake() {
    GlobalLoadingView* live = instance_.get();
    if (live && live != this) {
        Engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    Dorvel::Localization::SetLoadingOverlay([] { Show(); }, [] { Hide(); });
    target()->SetActive(false);
}

void GlobalLoadingView::OnDestroy() {
    // A rejected copy is destroyed too and ends up here; without this test it would clear the live
    // overlay's registration and callbacks.
    if (instance_.raw() != this) return;
    instance_ = nullptr;
    Dorvel::Localization::SetLoadingOverlay(nullptr, nullptr);
}

void GlobalLoadingView::Show() {
    // The instance is looked up at each call, so a call after the overlay is gone does nothing.
    if (auto* view = instance_.get()) view->target()->SetActive(true);
}

void GlobalLoadingView::Hide() {
    if (auto* view = instance_.get()) view->target()->SetActive(false);
}

bool GlobalLoadingView::IsShown() {
    auto* view = instance_.get();
    return view && view->target()->activeSelf();
}

}  // namespace Water
