#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A named tree of objects. The scene owns its root objects.
class Scene {
public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    bool isUnloading() const { return unloading_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

    // Engine internals.
    GameObject* AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);
    int RootIndex(const GameObject* object) const;
    void MoveRoot(const GameObject* object, int index);
    void SetLoaded(bool loaded) { loaded_ = loaded; }
    void SetUnloading(bool unloading) { unloading_ = unloading; }
    // Destroys every object now (OnDisable and OnDestroy run).
    void DestroyAll();

private:
    std::string name_;
    int handle_;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Engine
