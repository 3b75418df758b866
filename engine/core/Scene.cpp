/*
 * Keeps the root objects of a scene in order and owns them. AdoptRoot and ReleaseRoot hand that
 * ownership in and out and tell the object which scene it belongs to, which is how a root moves
 * between scenes.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

Scene::~Scene() { DestroyAll(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->SetSceneForRoot(this);
    roots_.push_back(std::move(object));
    return raw;
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    owned->SetSceneForRoot(nullptr);
    return owned;
}

int Scene::RootIndex(const GameObject* object) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == object) return static_cast<int>(i);
    return -1;
}

void Scene::MoveRoot(const GameObject* object, int index) {
    int from = RootIndex(object);
    if (from < 0) return;
    auto owned = std::move(roots_[static_cast<size_t>(from)]);
    roots_.erase(roots_.begin() + from);
    // Clamped after the removal, so the index counts places among the remaining roots: with A, B,
    // C, moving A to 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, std::move(owned));
}

void Scene::DestroyAll() {
    // From the last root back, so that a root's teardown may still find the earlier ones.
    while (!roots_.empty()) {
        GameObject* last = roots_.back().get();
        last->DestroyNow();
        // DestroyNow may already have taken the root out of the list, so it is popped only if it
        // is still last; otherwise a different root would be dropped in its place.
        if (!roots_.empty() && roots_.back().get() == last) roots_.pop_back();
    }
}

}  // namespace Engine
