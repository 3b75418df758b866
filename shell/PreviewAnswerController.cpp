/*
 * Plays the popup's entrance and brings its two buttons, and an unload without an answer, to a
 * single call of the opener's callback, with answered_ shared by Answer and OnDestroy as the
 * guard.
 */
#include "shell/PreviewAnswerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "shell/PopupPunch.h"

namespace Water {

void PreviewAnswerController::Describe(Engine::TypeBuilder& t) {
    using C = PreviewAnswerController;
    t.Field("content", &C::content).Field("buttonSkip", &C::buttonSkip).Field("buttonShowMe", &C::buttonShowMe);
    t.Field("skipDelay", &C::skipDelay);
}

void PreviewAnswerController::Awake() {
    SceneSingleton::Awake();
    if (buttonSkip) buttonSkip->onClick.AddListener(this, [this] { Skip(); });
    if (buttonShowMe) buttonShowMe->onClick.AddListener(this, [this] { ShowMe(); });
}

void PreviewAnswerController::Start() { StartCoroutine(Opening()); }

Engine::Task PreviewAnswerController::Opening() {
    co_await PunchInWithLateSkip(content, buttonSkip ? buttonSkip->gameObject() : nullptr, skipDelay);
}

void PreviewAnswerController::Answer(bool showAnswer) {
    if (answered_) return;
    // Set before the callback runs, so a second press, or the OnDestroy that follows the unload,
    // finds the answer already given.
    answered_ = true;
    // Moved to a local and cleared before the call, so the callback may set or drop callback_
    // without destroying the function that is running.
    auto callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(showAnswer);
    Engine::SceneManager::UnloadSceneAsync(kSceneName);
}

// Unloaded without an answer (by someone else): the opener still hears that nothing is to be shown.
void PreviewAnswerController::OnDestroy() {
    if (!answered_) {
        answered_ = true;
        if (auto callback = std::move(callback_)) callback(false);
    }
    SceneSingleton::OnDestroy();
}

}  // namespace Water
