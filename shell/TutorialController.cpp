/*
 * Runs a tutorial popup from its entrance to its unload while holding the host's input off.
 * Opening takes the input and gives it back once the late skip button has come; Skip and OnDestroy
 * give it back sooner if the popup ends first. All three go through ReleaseInput, where
 * holdsInput_ keeps one enable matched to one disable.
 */
#include "shell/TutorialController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "foundation/host/QelController.h"
#include "monetisation/portals/TavuController.h"
#include "shell/PopupPunch.h"

namespace Water {

void TutorialController::Describe(Engine::TypeBuilder& t) {
    t.Field("content", &TutorialController::content).Field("buttonSkip", &TutorialController::buttonSkip);
    t.Field("skipDelay", &TutorialController::skipDelay);
}

void TutorialController::Awake() {
    if (buttonSkip) buttonSkip->onClick.AddListener(this, [this] { Skip(); });
}

void TutorialController::Start() { StartCoroutine(Opening()); }

Engine::Task TutorialController::Opening() {
    if (auto* host = Qel::QelController::Instance()) {
        host->DisableInput();
        holdsInput_ = true;
    }
    // The delay is waited in full even without a skip button, so input is held for that time
    // either way.
    co_await PunchInWithLateSkip(content, buttonSkip ? buttonSkip->gameObject() : nullptr, skipDelay);
    ReleaseInput();
}

void TutorialController::ReleaseInput() {
    if (!holdsInput_) return;
    holdsInput_ = false;
    if (auto* host = Qel::QelController::Instance()) host->EnableInput();
}

// The key is read every frame, so the back key skips even while touches are held off.
void TutorialController::Update() {
    if (!closing_ && Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) Skip();
}

// A popup unloaded by someone else must not leave the game without touches.
void TutorialController::OnDestroy() { ReleaseInput(); }

void TutorialController::Skip() {
    if (closing_) return;
    closing_ = true;
    ReleaseInput();
    // Unloads by the name of the scene holding this object, since the class serves more than one
    // tutorial scene.
    if (Engine::Scene* scene = gameObject()->scene()) Engine::SceneManager::UnloadSceneAsync(scene->name());
    Qel::TavuController::gameplayStartAfterClick = false;
    Qel::TavuController::GameplayStart();
}

}  // namespace Water
