/*
 * Punches the terms window in and lets the close button or Escape record the acceptance and unload
 * the scene, once, with closing_ as the guard.
 */
#include "shell/TOSController.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "foundation/prefs/SecurePrefs.h"
#include "shell/PopupPunch.h"

namespace Water {

void TOSController::Describe(Engine::TypeBuilder& t) {
    t.Field("window", &TOSController::window).Field("buttonClose", &TOSController::buttonClose);
}

void TOSController::Awake() {
    SceneSingleton::Awake();
    if (buttonClose) buttonClose->onClick.AddListener(this, [this] { Close(); });
}

void TOSController::Start() { PunchIn(window); }

// Escape closes it as its button does: every popup leaves by the back key.
void TOSController::Update() {
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) Close();
}

void TOSController::Close() {
    if (closing_) return;
    closing_ = true;
    // Acceptance is stored only when the preferences are ready; otherwise the popup still closes,
    // with nothing recorded.
    if (Dorvel::SecurePrefs::IsInitialized()) Dorvel::SecurePrefs::SetBool(kAcceptedKey, true);
    Engine::SceneManager::UnloadSceneAsync(kSceneName);
}

}  // namespace Water
