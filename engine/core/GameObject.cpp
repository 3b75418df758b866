/*
 * Builds scene objects, switches them on and off, and takes them down. A scene owns its roots and
 * a parent's transform owns its children, so callers hold plain pointers. Activity flows from
 * parent to child through UpdateActiveState, which teardown also uses to switch a tree off.
 * Destruction has two stages: RequestDestroy marks the tree and queues it, and DestroyNow runs the
 * hooks and frees the memory.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

GameObject::GameObject(std::string name) : transform_(this) { SetName(std::move(name)); }

GameObject::~GameObject() {
    // Children first (the transform owns them), then components.
    tearingDown_ = true;
    while (transform_.childCount() > 0) transform_.children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
    if (!scene) scene = SceneManager::GetActiveScene();
    if (!scene) scene = Runtime::Get().scenes().CreateScene("Untitled");
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    return scene->AdoptRoot(std::move(owned));
}

// Starts the object as a root of the parent's scene, then moves it under the parent. A null parent
// leaves it a root of the active scene.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* go = Create(std::move(name), parent ? parent->gameObject()->scene() : nullptr);
    if (parent) {
        go->transform()->SetParent(parent, false);
    }
    return go;
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->transform_.parent()) root = root->transform_.parent()->gameObject();
    return root->scene_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    transform_.NoteTreeChange();
    UpdateActiveState();
}

void GameObject::UpdateActiveState(bool force) {
    Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_) && !tearingDown_;
    // Under an inactive parent, SetActive(true) still gives false here, so the walk stops:
    // children see only this flag from above, and it has not changed. force walks on regardless.
    if (now == activeInHierarchy_ && !force) return;
    activeInHierarchy_ = now;
    // A component list can grow while hooks run (Awake adding components): walk by index.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshEnabledState();
    for (int i = 0; i < transform_.childCount(); ++i) childObject(i)->UpdateActiveState(force);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, bool awake) {
    Component* raw = component.get();
    Attach(std::move(component), awake);
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component, bool awake) {
    Component* raw = component.get();
    // Binding, listing and registering come before the refresh, because the refresh may run hooks
    // that look for the owner or its other components.
    raw->Bind(this);
    components_.push_back(std::move(component));
    Runtime::Get().Register(raw);
    if (awake) raw->RefreshEnabledState();
}

namespace {
void markTree(GameObject* go);
}


void GameObject::RequestDestroy() {
    // The whole tree is marked at once, so a repeated request, or one for a child of a marked
    // tree, ends here.
    if (isDestroyed()) return;
    markTree(this);
    Runtime::Get().QueueDestroy(this);
}

namespace {
void markTree(GameObject* go) {
    go->MarkDestroyed();
    for (auto& c : go->components()) c->MarkDestroyed();
    for (int i = 0; i < go->transform()->childCount(); ++i) markTree(go->transform()->GetChild(i)->gameObject());
}
// Runs a parent's components before its children's, the reverse of the destructor's order.
void destroyTree(GameObject* go) {
    for (size_t i = 0; i < go->components().size(); ++i) go->components()[i]->RunDestroy();
    for (int i = 0; i < go->transform()->childCount(); ++i) destroyTree(go->transform()->GetChild(i)->gameObject());
}
}  // namespace

void GameObject::DestroyNow() {
    // A hook that calls this again for the same object stops here, so the object is not freed
    // twice.
    if (tearingDown_) return;
    transform_.NoteTreeChange();
    markTree(this);
    // Every OnDisable of the tree runs before any OnDestroy.
    tearingDown_ = true;
    UpdateActiveState();
    destroyTree(this);
    // Ownership moves into this local and the entry leaves its owner's list first, so the
    // destructor runs on an object already detached.
    std::unique_ptr<GameObject> owned;
    if (Transform* parent = transform_.parent()) {
        auto& list = parent->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == this; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    } else if (scene_) {
        owned = scene_->ReleaseRoot(this);
    }
    owned.reset();  // frees this object: nothing may follow
}

void GameObject::RemoveComponentNow(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    c->RunDestroy();
    auto owned = std::move(*it);
    components_.erase(it);
}

void Destroy(GameObject* object) {
    if (object) object->RequestDestroy();
}

void Destroy(Component* component) {
    if (!component || component->isDestroyed()) return;
    Runtime::Get().QueueDestroy(component);
}

}  // namespace Engine
