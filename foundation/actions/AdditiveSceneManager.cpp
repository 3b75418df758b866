/*
 * Tracks additive scenes by name in two records that must agree: sceneDict_ for lookup and scenes_
 * for order. ShowScene starts a coroutine that records the name, requests the load and looks the
 * scene up a frame later. Closing goes through DestroyScene or DestroyAll, and the unload listener
 * drops scenes that others unload.
 */
#include "foundation/actions/AdditiveSceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace Dorvel {

using Engine::SceneManager;

void AdditiveSceneManager::Awake() {
    Singleton<AdditiveSceneManager>::Awake();
    // A duplicate manager must not listen. Its listener id stays 0, so OnDestroy has nothing to
    // remove for it.
    if (InstanceIfAlive() != this) return;
    unloadListener_ = SceneManager::Instance().sceneUnloaded.AddListener(this, [this](Engine::Scene* scene) {
        if (scene) Forget(scene->name());
    });
}

void AdditiveSceneManager::OnDestroy() {
    if (unloadListener_) SceneManager::Instance().sceneUnloaded.RemoveListener(unloadListener_);
    unloadListener_ = 0;
}

// Erasing a name that is already gone does nothing, so a close and the unload event that follows
// it can both call this.
void AdditiveSceneManager::Forget(const std::string& sceneName) {
    sceneDict_.erase(sceneName);
    std::erase(scenes_, sceneName);
}

void AdditiveSceneManager::ShowScene(const std::string& sceneName, Callback callback) {
    if (sceneDict_.count(sceneName)) {
        Engine::Log::Error("The scene " + sceneName + " is already open through the additive scene manager.");
        if (callback) callback(false, SceneManager::GetSceneByName(sceneName));
        return;
    }
    StartCoroutine(ShowSceneSequence(sceneName, std::move(callback)));
}

// Both parameters are taken by value because the coroutine outlives the caller's arguments once it
// waits.
Engine::Task AdditiveSceneManager::ShowSceneSequence(std::string sceneName, Callback callback) {
    // The null entry reserves the name before the scene exists. A second ShowScene is refused
    // meanwhile, and a DestroyScene during the wait shows up below as a missing entry.
    sceneDict_[sceneName] = nullptr;
    scenes_.push_back(sceneName);
    SceneManager::LoadScene(sceneName, Engine::LoadSceneMode::Additive);
    co_await Engine::Wait::NextFrame();
    Engine::Scene* scene = SceneManager::GetSceneByName(sceneName);
    auto it = sceneDict_.find(sceneName);
    if (it != sceneDict_.end() && scene) {
        it->second = scene;
        if (callback) callback(true, scene);
        co_return;
    }
    // Closed or unloaded during the wait, or never built.
    if (scene && !scene->isUnloading()) SceneManager::UnloadSceneAsync(sceneName);
    Forget(sceneName);
    if (callback) callback(false, scene);
}

void AdditiveSceneManager::DestroyScene(const std::string& sceneName) {
    if (!sceneDict_.count(sceneName)) return;
    Engine::Scene* scene = SceneManager::GetSceneByName(sceneName);
    if (scene && !scene->isUnloading()) SceneManager::UnloadSceneAsync(sceneName);
    Forget(sceneName);
}

bool AdditiveSceneManager::Back() {
    if (scenes_.empty()) return false;
    DestroyScene(scenes_.back());
    return true;
}

void AdditiveSceneManager::DestroyAll() {
    while (!scenes_.empty()) {
        // The name is copied and both records are dropped before the unload, so the listener finds
        // nothing left to change and the loop shrinks the list even when no scene is found.
        std::string name = scenes_.front();
        scenes_.erase(scenes_.begin());
        sceneDict_.erase(name);
        Engine::Scene* scene = SceneManager::GetSceneByName(name);
        if (scene && !scene->isUnloading()) SceneManager::UnloadSceneAsync(name);
    }
}

}  // namespace Dorvel
