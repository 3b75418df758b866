/*
 * Keeps the set of loaded scenes and decides which one is active. LoadScene and UnloadSceneAsync
 * only queue requests; Runtime::RunFrame later carries them out through ProcessLoads early in the
 * frame and ProcessUnloads near its end. A scene's content comes from a builder registered under
 * its name or else from the loader. The kept scene lives outside the list, so loads and unloads
 * leave its objects alone. The static calls go through the current runtime and need one to exist.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() { DestroyEverything(); }

SceneManager& SceneManager::Instance() { return Runtime::Get().scenes(); }

AsyncOperation SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    AsyncOperation op;
    Instance().loads_.push_back({name, mode, op});
    return op;
}

AsyncOperation SceneManager::UnloadSceneAsync(const std::string& name) {
    auto& self = Instance();
    Scene* scene = GetSceneByName(name);
    AsyncOperation op;
    if (!scene) {
        Log::Warning("Cannot unload the scene " + name + ": it is not loaded.");
        op.Complete();
        return op;
    }
    self.StartUnload(scene, op);
    return op;
}

void SceneManager::StartUnload(Scene* scene, AsyncOperation op) {
    // A repeated request does not unload twice: its operation is completed when the first one
    // completes.
    if (scene->isUnloading()) {
        for (auto& u : unloads_)
            if (u.scene == scene) u.op.OnCompleted([op] { op.Complete(); });
        return;
    }
    scene->SetUnloading(true);
    unloads_.push_back({scene, op, false});
}

int SceneManager::sceneCount() { return static_cast<int>(Instance().scenes_.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& list = Instance().scenes_;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : Instance().scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetActiveScene() {
    auto& self = Instance();
    if (self.active_) return self.active_;
    return self.scenes_.empty() ? nullptr : self.scenes_.front().get();
}

void SceneManager::SetActiveScene(Scene* scene) { Instance().active_ = scene; }

bool SceneManager::IsSceneLoaded(const std::string& name) {
    Scene* s = GetSceneByName(name);
    // A scene counts as not loaded from the moment its unload is requested, although
    // GetSceneByName still finds it until it is removed.
    return s && s->isLoaded() && !s->isUnloading();
}

bool SceneManager::IsLoadPending() { return !Instance().loads_.empty(); }

Scene* SceneManager::KeptScene() {
    auto& self = Instance();
    if (!self.kept_) {
        self.kept_ = std::make_unique<Scene>("DontDestroyOnLoad", self.nextHandle_++);
        self.kept_->SetLoaded(true);
    }
    return self.kept_.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* t = object->transform();
    if (t->parent()) {
        Log::Warning("Only root objects can be kept across scene loads: " + object->name() + ".");
        return;
    }
    Scene* from = object->scene();
    Scene* kept = KeptScene();
    if (from == kept || !from) return;
    // Null when the object is not among that scene's roots; then nothing moves.
    auto owned = from->ReleaseRoot(object);
    if (owned) kept->AdoptRoot(std::move(owned));
}

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) {
    auto& list = Instance().builders_;
    for (auto& [n, b] : list)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    list.emplace_back(name, std::move(builder));
}

void SceneManager::SetLoader(Loader loader, Finder finder) {
    auto& self = Instance();
    self.loader_ = std::move(loader);
    self.finder_ = std::move(finder);
}

SceneManager::Finder SceneManager::ReplaceFinder(Finder finder) {
    auto& self = Instance();
    // Leaves the old finder in the argument, which is returned so that the caller can put it back
    // later.
    std::swap(self.finder_, finder);
    return finder;
}

bool SceneManager::Exists(const std::string& name) {
    auto& self = Instance();
    for (auto& [n, b] : self.builders_)
        if (n == name) return true;
    // A loader without a finder vouches for every name; a missing scene then shows only when Build
    // fails.
    return self.loader_ && (!self.finder_ || self.finder_(name));
}

bool SceneManager::CanLoad(const std::string& name) {
    if (Exists(name)) return true;
    Instance().Refuse(name, "it is not in this build");
    return false;
}

void SceneManager::Refuse(const std::string& name, const std::string& why) {
    // Each name is reported once, even if it is refused later for another reason.
    if (std::find(refused_.begin(), refused_.end(), name) != refused_.end()) return;
    refused_.push_back(name);
    Log::Error("The scene " + name + " cannot be opened: " + why + "; nothing was loaded.");
}

Scene* SceneManager::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
    Scene* s = scenes_.back().get();
    s->SetLoaded(true);
    // Takes the active place only when it is free, unlike a Single load.
    if (!active_) active_ = s;
    return s;
}

bool SceneManager::Build(Scene& scene) {
    Scene* previousActive = active_;
    active_ = &scene;  // objects made while building land in the new scene
    bool built = false;
    // A builder wins over the loader when both know the name.
    for (auto& [n, b] : builders_)
        if (n == scene.name()) {
            b(scene);
            built = true;
            break;
        }
    if (!built && loader_) built = loader_(scene, scene.name());
    // Undoes any SetActiveScene made while building; ProcessLoads chooses the active scene
    // afterwards.
    active_ = previousActive;
    return built;
}

bool SceneManager::ProcessLoads() {
    bool replaced = false;
    // Unloads that finished at the end of the last frame complete now, a frame after they were asked.
    for (auto& u : unloads_)
        if (u.destroyed) u.op.Complete();
    std::erase_if(unloads_, [](const PendingUnload& u) { return u.destroyed; });

    // Taken out of the member first: a LoadScene call from a builder or handler lands in the
    // emptied queue and waits for the next ProcessLoads.
    auto loads = std::move(loads_);
    loads_.clear();
    for (auto& load : loads) {
        // Checked before anything is unloaded: a missing scene must not leave an empty one behind,
        // nor take the loaded ones away.
        if (!Exists(load.name)) {
            Refuse(load.name, "it is not in this build");
            load.op.Complete();
            continue;
        }
        if (load.mode == LoadSceneMode::Single) {
            // Every loaded scene goes, at once; objects kept across loads stay.
            while (!scenes_.empty()) {
                // Held outside the list during teardown, so lookups no longer find it, yet it
                // stays alive until sceneUnloaded has been raised.
                auto victim = std::move(scenes_.back());
                scenes_.pop_back();
                if (active_ == victim.get()) active_ = nullptr;
                for (auto& u : unloads_)
                    if (u.scene == victim.get()) {
                        // A pending unload of this scene has nothing left to do. Its pointer would
                        // dangle once the victim is freed, and the flag lets the next ProcessLoads
                        // complete its operation.
                        u.scene = nullptr;
                        u.destroyed = true;
                    }
                victim->DestroyAll();
                sceneUnloaded.Invoke(victim.get());
            }
        }
        scenes_.push_back(std::make_unique<Scene>(load.name, nextHandle_++));
        Scene* scene = scenes_.back().get();
        if (!Build(*scene)) {
            // A file that is there but unreadable: whatever it made goes with it.
            auto broken = std::move(scenes_.back());
            scenes_.pop_back();
            if (active_ == broken.get()) active_ = nullptr;
            broken->DestroyAll();
            Refuse(load.name, "its file could not be read");
            load.op.Complete();
            continue;
        }
        scene->SetLoaded(true);
        // Only a Single load that was built counts, as this result makes RunFrame restart the
        // fixed steps; other loads leave the physics clock running.
        replaced = replaced || load.mode == LoadSceneMode::Single;
        if (load.mode == LoadSceneMode::Single || !active_) active_ = scene;
        sceneLoaded.Invoke(scene, load.mode);
        load.op.Complete();
    }
    return replaced;
}

void SceneManager::ProcessUnloads() {
    for (auto& u : unloads_) {
        if (u.destroyed || !u.scene) continue;
        Scene* scene = u.scene;
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
        if (it == scenes_.end()) {
            u.destroyed = true;
            continue;
        }
        auto owned = std::move(*it);
        scenes_.erase(it);
        // If A is active and is unloaded from A, B, then B takes over; with nothing left there is
        // no active scene.
        if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
        owned->DestroyAll();
        owned->SetLoaded(false);
        // The entry stays until the next ProcessLoads, which completes its operation and erases
        // it.
        u.destroyed = true;
        u.scene = nullptr;
        sceneUnloaded.Invoke(owned.get());
    }
}

void SceneManager::DestroyEverything() {
    // Runs from the runtime's destructor and again from this class's own, where the second pass
    // takes whatever is left. No sceneUnloaded is raised, and kept objects go last, after those of
    // the ordinary scenes.
    while (!scenes_.empty()) {
        auto victim = std::move(scenes_.back());
        scenes_.pop_back();
        victim->DestroyAll();
    }
    active_ = nullptr;
    if (kept_) {
        kept_->DestroyAll();
        kept_.reset();
    }
}

}  // namespace Engine
