#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/pools/Pool.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Dorvel {

// One pool of the spawner, as set in the scene.
struct SpawnInfo {
    std::string id;        // pool id ("drop", "line", "collider", "ice", "steam", "shine"); required
    std::string templatePath;  // object template copied by the pool (resource path, "Items/Drop"); JSON "template"
    int capacity = 0;      // copies made at creation; a pre-fill count, not a limit
};

// The per-scene registry of named pools of scene objects, filled at creation. Level code asks for an
// object by pool id and hands it back when done.
class Spawner : public SceneSingleton<Spawner> {
public:
    using ObjectPool = Pool<Engine::WeakRef<Engine::GameObject>>;

    std::vector<SpawnInfo> spawnInfo;  // the pools to build, in order

    // Creates and registers the pool for id. An empty id throws std::invalid_argument
    // ("ID is required for Spawn Info."), a taken id std::logic_error.
    ObjectPool& AddPool(const std::string& id, const std::string& templatePath);
    // An object of pool id, active; a new copy when the pool is empty; null for an id without a pool.
    Engine::GameObject* Spawn(const std::string& id);
    // Takes back an object handed out by Spawn (moved to the scene root, deactivated); others are ignored.
    void UnSpawn(Engine::GameObject* go);

    const ObjectPool* pool(const std::string& id) const;
    const std::vector<Engine::WeakRef<Engine::GameObject>>& activeObjects() const { return activeObjects_; }

    void Awake() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder& t);

private:
    std::map<std::string, ObjectPool> poolDict_;
    std::vector<Engine::WeakRef<Engine::GameObject>> activeObjects_;  // in hand-out order
    std::map<const Engine::GameObject*, std::string> activeObjectDict_;  // handed-out object -> pool id
};

}  // namespace Dorvel
