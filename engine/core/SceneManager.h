#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace Engine {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

// Scenes by name. Loads happen at the start of the next frame; unloads finish at the end of a later
// frame. A scene's content comes from a builder registered in code or from the scene loader
// (JSON files under resources/Scenes/).
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using Loader = std::function<bool(Scene&, const std::string& name)>;

    SceneManager();
    ~SceneManager();

    static SceneManager& Instance();

    static AsyncOperation LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        return LoadScene(name, mode);
    }
    static AsyncOperation UnloadSceneAsync(const std::string& name);
    // Loaded scenes, not counting the one that holds objects kept across loads.
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static bool IsSceneLoaded(const std::string& name);
    // True while a load asked for has not been carried out yet (they run at the start of a frame).
    static bool IsLoadPending();
    static void DontDestroyOnLoad(GameObject* object);
    static Scene* KeptScene();

    static void RegisterBuilder(const std::string& name, Builder builder);
    static void SetLoader(Loader loader);

    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;

    // Frame loop internals.
    void ProcessLoads();
    void ProcessUnloads();
    // Makes an empty scene at once (tests and the first frame).
    Scene* CreateScene(const std::string& name);
    void DestroyEverything();
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        AsyncOperation op;
    };
    struct PendingUnload {
        Scene* scene;
        AsyncOperation op;
        bool destroyed = false;
    };
    void StartUnload(Scene* scene, AsyncOperation op);
    void Build(Scene& scene);

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    Scene* active_ = nullptr;
    std::vector<PendingLoad> loads_;
    std::vector<PendingUnload> unloads_;
    std::vector<std::pair<std::string, Builder>> builders_;
    Loader loader_;
    int nextHandle_ = 1;
};

}  // namespace Engine
