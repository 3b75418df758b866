/*
 * Keeps named pools of scene objects and tracks which objects are out. Awake builds and pre-fills
 * the pools from spawnInfo; Spawn then takes an object from a pool and records it in both the
 * active list and the object-to-id map, and UnSpawn uses that record to return it to the right
 * pool. Handles are weak, so an object may die while idle or in use, and each use checks for that.
 */
#include "foundation/pools/Spawner.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/resources/Template.h"

namespace Dorvel {

using Engine::GameObject;
using Engine::WeakRef;

Spawner::ObjectPool& Spawner::AddPool(const std::string& id, const std::string& templatePath) {
    if (id.empty()) throw std::invalid_argument("ID is required for Spawn Info.");
    if (poolDict_.count(id)) throw std::logic_error("A pool with the ID " + id + " already exists.");
    ObjectPool pool(
        [templatePath]() -> WeakRef<GameObject> { return Engine::Templates::Instantiate(templatePath); },
        [](WeakRef<GameObject>& go) {
            if (go) go->SetActive(true);
        },
        [](WeakRef<GameObject>& go) {
            if (go) go->SetActive(false);
        },
        [](WeakRef<GameObject>&) {});
    // Map entries do not move, so the returned reference stays valid while other pools are added.
    return poolDict_.emplace(id, std::move(pool)).first->second;
}

void Spawner::Awake() {
    SceneSingleton<Spawner>::Awake();
    poolDict_.clear();
    size_t total = 0;
    for (const SpawnInfo& info : spawnInfo) {
        ObjectPool* pool = nullptr;
        try {
            pool = &AddPool(info.id, info.templatePath);
        } catch (const std::exception& e) {
            // One bad entry must not leave the level without its other pools.
            Engine::Log::Error(std::string("Spawner: ") + e.what() + " The entry is skipped.");
            continue;
        }
        std::vector<WeakRef<GameObject>> made;
        // A negative capacity counts as 0; converted to an unsigned size it would ask for a huge
        // reserve.
        made.reserve(std::max(info.capacity, 0));
        // All copies are taken before any goes back. With capacity 3 the bin stays empty for three
        // Gets, making three copies; returning each at once would hand the same one out again.
        for (int i = 0; i < info.capacity; ++i) made.push_back(pool->Get());
        for (auto& go : made) pool->Recycle(go);
        total += static_cast<size_t>(std::max(info.capacity, 0));
    }
    activeObjects_.clear();
    activeObjects_.reserve(total);
    activeObjectDict_.clear();
}

GameObject* Spawner::Spawn(const std::string& id) {
    auto it = poolDict_.find(id);
    if (it == poolDict_.end()) return nullptr;
    ObjectPool& pool = it->second;
    // An idle copy may have gone with its scene; skip those rather than hand out a dead object.
    WeakRef<GameObject> go = pool.Get();
    while (!go && !pool.Bin().empty()) go = pool.Get();
    // Reached with a dead handle only when the bin is empty, so this Get makes a new copy. With
    // two dead idle copies, the first Get and one loop pass use them up, and this call creates the
    // third.
    if (!go) go = pool.Get();
    GameObject* raw = go.get();
    // Even a new copy can be null, when the template yields no object; nothing is recorded then.
    if (!raw) return nullptr;
    activeObjects_.push_back(go);
    activeObjectDict_[raw] = id;
    return raw;
}

void Spawner::UnSpawn(GameObject* go) {
    if (!go) return;
    auto it = activeObjectDict_.find(go);
    // Covers objects not from Spawn and a second UnSpawn of the same object, which would otherwise
    // put it in the bin twice.
    if (it == activeObjectDict_.end()) return;
    // Copied because erasing the entry destroys the string.
    std::string id = it->second;
    activeObjectDict_.erase(it);
    // Match the live handle only: a destroyed object's address may since belong to a new object.
    auto at = std::find_if(activeObjects_.begin(), activeObjects_.end(), [&](const WeakRef<GameObject>& r) { return r.get() == go; });
    if (at == activeObjects_.end()) {
        // No live handle matches, so the leftover entries are dropped and nothing goes back to a
        // pool.
        std::erase_if(activeObjects_, [&](const WeakRef<GameObject>& r) { return r.sameTarget(go); });
        return;
    }
    activeObjects_.erase(at);
    // Detached first, so the idle object is not destroyed along with its former parent.
    go->transform()->SetParent(nullptr, true);
    auto pool = poolDict_.find(id);
    if (pool != poolDict_.end()) pool->second.Recycle(WeakRef<GameObject>(go));
}

const Spawner::ObjectPool* Spawner::pool(const std::string& id) const {
    auto it = poolDict_.find(id);
    return it == poolDict_.end() ? nullptr : &it->second;
}

void Spawner::OnDestroy() {
    SceneSingleton<Spawner>::OnDestroy();
    // The pools' dispose action is empty: this drops the handles of idle objects without
    // destroying them.
    for (auto& [id, pool] : poolDict_) pool.Dispose();
    poolDict_.clear();
    activeObjectDict_.clear();
    // The map is already empty, so an UnSpawn during destruction is ignored. Each handle leaves
    // the list before its object is destroyed, and no iterator is held across the call.
    while (!activeObjects_.empty()) {
        WeakRef<GameObject> go = activeObjects_.front();
        activeObjects_.erase(activeObjects_.begin());
        if (go) Engine::Destroy(go.get());
    }
}

void Spawner::Describe(Engine::TypeBuilder& t) {
    t.Custom<Spawner>("spawnInfo", [](Spawner& s, const Engine::Json& j, Engine::FieldContext& ctx) {
        s.spawnInfo.clear();
        if (!j.is_array()) {
            Engine::Log::Error("In " + ctx.source + ", spawnInfo must be a list.");
            return;
        }
        for (const auto& e : j) {
            if (!e.is_object()) {
                Engine::Log::Error("In " + ctx.source + ", a spawnInfo entry is not an object; skipped.");
                continue;
            }
            try {
                SpawnInfo info;
                info.id = e.value("id", std::string{});
                info.templatePath = e.value("template", std::string{});
                // Missing fields take these defaults, while a wrong type throws and skips the
                // entry. An empty id passes here and is refused by AddPool in Awake.
                info.capacity = e.value("capacity", 0);
                s.spawnInfo.push_back(std::move(info));
            } catch (const std::exception&) {
                Engine::Log::Error("In " + ctx.source + ", a spawnInfo entry is not {\"id\", \"template\", \"capacity\"}; skipped.");
            }
        }
    });
}

}  // namespace Dorvel
