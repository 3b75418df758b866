#pragma once
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/singleton/SceneSingleton.h"
#include "shell/PopupPunch.h"

namespace Engine {
class GameObject;
}

namespace Water {

// A small popup of a scene of its own that is offered until the player answers it once: its window
// punches in, the close button and Escape close it, and closing stores its key as true and unloads the
// scene. T is the popup's own class (one scene singleton each).
template <class T>
class AnsweredPopup : public Dorvel::SceneSingleton<T> {
public:
    Engine::GameObject* window = nullptr;
    Engine::UI::Button* buttonClose = nullptr;

    static void Describe(Engine::TypeBuilder& t) {
        t.Field("window", &AnsweredPopup::window).Field("buttonClose", &AnsweredPopup::buttonClose);
    }

    void Awake() override {
        Dorvel::SceneSingleton<T>::Awake();
        if (buttonClose) buttonClose->onClick.AddListener(this, [this] { Close(); });
    }
    void Start() override { PunchIn(window); }
    // Escape closes it as its button does: every popup leaves by the back key.
    void Update() override {
        if (!closing_ && Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) Close();
    }

    // Records the answer and unloads the scene; once.
    void Close() {
        if (closing_) return;
        closing_ = true;
        if (Dorvel::SecurePrefs::IsInitialized()) Dorvel::SecurePrefs::SetBool(answeredKey_, true);
        Engine::SceneManager::UnloadSceneAsync(sceneName_);
    }

protected:
    AnsweredPopup(const char* sceneName, const char* answeredKey) : sceneName_(sceneName), answeredKey_(answeredKey) {}
    bool closing() const { return closing_; }

private:
    const char* sceneName_;
    const char* answeredKey_;
    bool closing_ = false;
};

}  // namespace Water
