#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "foundation/singleton/Singleton.h"

namespace Dorvel {

// Opens named scenes on top of the current ones, remembers them in opening order and closes one, the
// last, or all. A scene unloaded by anyone is forgotten.
class AdditiveSceneManager : public Singleton<AdditiveSceneManager> {
public:
    using Callback = std::function<void(bool success, Engine::Scene* scene)>;

    // Opens a scene additively; callback(true, scene) one frame later, or (false, ...) when the scene
    // was closed meanwhile, failed to load, or the name is already open through the manager.
    void ShowScene(const std::string& sceneName, Callback callback = nullptr);
    // True from the request on, before the scene has finished loading.
    bool IsSceneLoaded(const std::string& sceneName) const { return sceneDict_.count(sceneName) > 0; }
    void DestroyScene(const std::string& sceneName);
    // Closes the most recently opened scene; false when there is none.
    bool Back();
    // Closes every scene opened through the manager, oldest first.
    void DestroyAll();

    const std::vector<std::string>& scenes() const { return scenes_; }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Task ShowSceneSequence(std::string sceneName, Callback callback);
    void Forget(const std::string& sceneName);

    std::map<std::string, Engine::Scene*> sceneDict_;  // null until looked up after loading
    std::vector<std::string> scenes_;                  // opening order
    Engine::Event<Engine::Scene*>::ListenerId unloadListener_ = 0;
};

}  // namespace Dorvel
