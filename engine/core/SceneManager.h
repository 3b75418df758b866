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
    using Finder = std::function<bool(const std::string& name)>;

    SceneManager();
    ~SceneManager();

    static SceneManager& Instance();

    // A scene that does not exist (or cannot be built) is refused when the load runs: logged, and
    // nothing is loaded or unloaded for it; the operation still completes.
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

    // Whether a scene of that name can be loaded: a builder is registered or the loader finds it.
    static bool Exists(const std::string& name);
    // Exists, else false with an error logged once per name in this run: what an opener asks before
    // it fades, blocks input or spends anything on a screen that is not there.
    static bool CanLoad(const std::string& name);

    static void RegisterBuilder(const std::string& name, Builder builder);
    // The loader builds scenes that have no builder; the finder tells which it has (none: every name).
    static void SetLoader(Loader loader, Finder finder = {});
    // Replaces the finder alone and hands back the one it replaced (a test that takes a scene out).
    static Finder ReplaceFinder(Finder finder);

    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;

    // Frame loop internals.
    // True when a scene was loaded in place of every loaded one (a Single load).
    bool ProcessLoads();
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
    bool Build(Scene& scene);
    void Refuse(const std::string& name, const std::string& why);

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    Scene* active_ = nullptr;
    std::vector<PendingLoad> loads_;
    std::vector<PendingUnload> unloads_;
    std::vector<std::pair<std::string, Builder>> builders_;
    Loader loader_;
    Finder finder_;
    std::vector<std::string> refused_;  // names already reported
    int nextHandle_ = 1;
};

}  // namespace Engine
