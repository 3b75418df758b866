#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class Component;
class Scene;

// A node of a scene: a transform, a set of components, a tag and a layer.
class GameObject : public Object {
public:
    // Creates an object in the active scene (or the given one) as a root; Awake runs for its components as added.
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    static GameObject* Create(std::string name, Transform* parent);
    ~GameObject() override;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->SetFrameHooks(T::template FrameHooksOf<T>());
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // Adds a component already made (for instance by the type registry).
    Component* AddComponent(std::unique_ptr<Component> component, bool awake = true);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (includeInactive || activeInHierarchy())
            if (auto* t = GetComponent<T>()) return t;
        for (int i = 0; i < transform_.childCount(); ++i)
            if (auto* t = childObject(i)->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Engine internals.
    void SetSceneForRoot(Scene* scene) { scene_ = scene; }
    // Recomputes activeInHierarchy after SetActive or a re-parent; runs Awake, OnEnable and OnDisable.
    void UpdateActiveState(bool force = false);
    void DestroyNow();
    void RequestDestroy();
    void RemoveComponentNow(Component* c);

private:
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component, bool awake = true);
    GameObject* childObject(int i) const { return transform_.GetChild(i)->gameObject(); }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (int i = 0; i < transform_.childCount(); ++i)
            childObject(i)->template CollectInChildren<T>(out, includeInactive);
    }

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool tearingDown_ = false;
};

// Destroys an object or a component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace Engine
