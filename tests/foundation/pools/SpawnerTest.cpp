/*
 * Checks the generic pool on its own with plain ints, then the spawner that keeps one pool of
 * scene objects per id. The fixture writes small JSON templates into a temporary resource root,
 * and MakeSpawner builds a spawner whose pools fill when its object is activated. Tests move
 * copies between the idle bin and the active list with Spawn and UnSpawn, and read the result from
 * the bin, the scene and DropProbe's counters. Those counters and the resource root are shared by
 * the whole process, so SetUp sets them anew and TearDown puts the root back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/pools/Pool.h"
#include "foundation/pools/Spawner.h"
#include "tests/support/EngineTest.h"

using namespace Engine;
using Dorvel::Pool;
using Dorvel::SpawnInfo;
using Dorvel::Spawner;
namespace fs = std::filesystem;

namespace {

// Counts how often a pooled copy was set up and enabled.
struct DropProbe : Component {
    // Static, so one number covers all copies, including those made inside a pool before a test
    // can get hold of them.
    static inline int awakes = 0;
    static inline int enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

class SpawnerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's directory.
        dir = fs::temp_directory_path() / ("wl_spawner_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Items");
        // Read before SetRoot replaces it, because TearDown has to put this value back.
        previousRoot = Resources::Root();
        Resources::SetRoot(dir);
        Resources::ClearCache();
        TypeRegistry::Instance().Register<DropProbe>("DropProbe");
        // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
        // closed before a test loads it.
        std::ofstream(dir / "Items/Drop.json") << R"({"name": "Drop", "position": [1, 2], "components": [{"type": "DropProbe"}]})";
        std::ofstream(dir / "Items/Line.json") << R"({"name": "Line"})";
        DropProbe::awakes = DropProbe::enables = 0;
    }
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoot(previousRoot);
        Resources::ClearCache();
        fs::remove_all(dir);
    }
    // A spawner made like a scene makes it: fields first, then the creation step.
    Spawner* MakeSpawner(std::vector<SpawnInfo> infos) {
        GameObject* go = GameObject::Create("Spawner", scene);
        // Inactive while the component is added, so its creation step waits; activating the object
        // below runs that step with spawnInfo already filled. With an active object the pools
        // would be built from an empty list.
        go->SetActive(false);
        auto* s = go->AddComponent<Spawner>();
        s->spawnInfo = std::move(infos);
        go->SetActive(true);
        return s;
    }
    // Needs an id that has a pool: pool() gives null for the others, and the result is used
    // without a check.
    int IdleCount(Spawner* s, const std::string& id) { return static_cast<int>(s->pool(id)->Bin().size()); }

    fs::path dir, previousRoot;
};

TEST(PoolTest, GetPrefersTheLastRecycledItemAndMakesNewOnesWhenEmpty) {
    int made = 0;
    std::vector<std::string> journal;
    // The factory counts up, so Fill(2) makes 1 and 2. Get takes from the back of the bin: first
    // 2, then the recycled 7, then 1, and with the bin empty a newly made 3.
    Pool<int> pool([&] { return ++made; }, [&](int& i) { journal.push_back("get" + std::to_string(i)); },
                   [&](int& i) { journal.push_back("recycle" + std::to_string(i)); }, [&](int& i) { journal.push_back("dispose" + std::to_string(i)); });
    pool.Fill(2);
    EXPECT_EQ(pool.Get(), 2);
    pool.Recycle(7);
    EXPECT_EQ(pool.Get(), 7);
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(pool.Get(), 3) << "an empty bin makes a new item";
    pool.Recycle(3);
    pool.Dispose();
    EXPECT_TRUE(pool.Bin().empty());
    // A new item goes through the recycle callback before it is handed out, hence recycle1 and
    // recycle2 from Fill, and recycle3 ahead of get3. The second recycle3 is the test's own call.
    // Dispose reaches only what lies in the bin, so 1, 2 and 7, still held outside, have no
    // dispose entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"recycle1", "recycle2", "get2", "recycle7", "get7", "get1", "recycle3", "get3",
                                                 "recycle3", "dispose3"}));
}

TEST_F(SpawnerTest, PrefillsToCapacityAndGrowsPastIt) {
    Spawner* s = MakeSpawner({{"drop", "Items/Drop", 3}});
    ASSERT_EQ(Spawner::Instance(), s);
    EXPECT_EQ(IdleCount(s, "drop"), 3);
    EXPECT_EQ(DropProbe::awakes, 3);
    EXPECT_EQ(DropProbe::enables, 6) << "each copy is made active, then deactivated and activated once more";
    for (auto& idle : s->pool("drop")->Bin()) EXPECT_FALSE(idle->activeSelf());

    std::vector<GameObject*> out;
    for (int i = 0; i < 5; ++i) out.push_back(s->Spawn("drop"));
    for (auto* go : out) {
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(go->activeSelf());
    }
    EXPECT_EQ(DropProbe::awakes, 5) << "two copies made beyond the capacity";
    EXPECT_EQ(IdleCount(s, "drop"), 0);
    EXPECT_EQ(s->activeObjects().size(), 5u);

    // All 5 go back to the bin, the 2 extra ones included: the capacity is a starting size, not a
    // limit on how many idle copies are kept.
    for (auto* go : out) s->UnSpawn(go);
    EXPECT_EQ(IdleCount(s, "drop"), 5);
    for (auto* go : out) EXPECT_FALSE(go->activeSelf());
    for (int i = 0; i < 5; ++i) s->Spawn("drop");
    EXPECT_EQ(DropProbe::awakes, 5) << "later spawns reuse the copies";
}

TEST_F(SpawnerTest, CapacityZeroMakesTheFirstObjectOnFirstSpawn) {
    Spawner* s = MakeSpawner({{"line", "Items/Line", 0}});
    EXPECT_EQ(IdleCount(s, "line"), 0);
    // The one root is the spawner's own object, so no copy was made ahead of time; the first spawn
    // adds the second root.
    EXPECT_EQ(scene->rootCount(), 1);
    GameObject* line = s->Spawn("line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->name(), "Line");
    EXPECT_EQ(scene->rootCount(), 2);
}

TEST_F(SpawnerTest, UnknownIdsAndForeignObjectsAreIgnored) {
    Spawner* s = MakeSpawner({{"drop", "Items/Drop", 1}});
    // Capturing starts after the spawner is built, so only the two calls below can add entries.
    LogCapture log;
    EXPECT_EQ(s->Spawn("steam"), nullptr);
    GameObject* stranger = GameObject::Create("Stranger", scene);
    s->UnSpawn(stranger);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_TRUE(log.entries().empty()) << "both are silent";
}

TEST_F(SpawnerTest, UnSpawnTwiceBinsTheObjectOnceAndKeepsItsPose) {
    Spawner* s = MakeSpawner({{"drop", "Items/Drop", 0}});
    GameObject* parent = GameObject::Create("Water Container", scene);
    parent->transform()->SetPosition({10, 0});
    GameObject* drop = s->Spawn("drop");
    drop->transform()->SetParent(parent->transform(), false);
    // With the parent at (10, 0), local (1, 1) is world (11, 1), the position expected after the
    // object has left its parent.
    drop->transform()->SetLocalPosition({1, 1});
    s->UnSpawn(drop);
    // The second return must not bin the object again, or two later spawns would hand out the same
    // one.
    s->UnSpawn(drop);
    EXPECT_EQ(IdleCount(s, "drop"), 1);
    EXPECT_EQ(drop->transform()->parent(), nullptr) << "returned objects go to the scene root";
    EXPECT_EQ(drop->transform()->position(), Vec2(11, 1)) << "keeping their world pose";
    GameObject* again = s->Spawn("drop");
    EXPECT_EQ(again, drop);
    EXPECT_EQ(again->transform()->position(), Vec2(11, 1)) << "handed out again where it was returned";
}

TEST_F(SpawnerTest, DestroyingTheSpawnerDestroysHandedOutObjectsOnly) {
    Spawner* s = MakeSpawner({{"drop", "Items/Drop", 2}});
    // Weak references, because the objects may be gone when they are checked, and a raw pointer
    // could not tell.
    WeakRef<GameObject> out = s->Spawn("drop");
    WeakRef<GameObject> idle = s->pool("drop")->Bin().back();
    Destroy(s->gameObject());
    Frames(1);
    EXPECT_FALSE(out) << "a handed-out object goes with the spawner";
    EXPECT_TRUE(idle) << "idle copies are left to the scene";
    EXPECT_EQ(Spawner::Instance(), nullptr);
}

TEST_F(SpawnerTest, ABadEntryIsLoggedAndTheOtherPoolsStillWork) {
    LogCapture log;
    // The first entry draws the missing-ID error and the third repeats the id of the second with
    // another template. The repeat must not replace the earlier pool, so "drop" still spawns a
    // Drop, and "line", listed after both, still gets its own pool.
    Spawner* s = MakeSpawner({{"", "Items/Drop", 1}, {"drop", "Items/Drop", 1}, {"drop", "Items/Line", 1}, {"line", "Items/Line", 1}});
    EXPECT_TRUE(log.contains(LogLevel::Error, "ID is required for Spawn Info."));
    EXPECT_TRUE(log.contains(LogLevel::Error, "drop already exists"));
    EXPECT_EQ(s->Spawn("drop")->name(), "Drop");
    EXPECT_EQ(s->Spawn("line")->name(), "Line");
}

TEST_F(SpawnerTest, AnIdleCopyDestroyedElsewhereIsNeverHandedOut) {
    Spawner* s = MakeSpawner({{"drop", "Items/Drop", 2}});
    // The back of the bin is what the next spawn would take, so the destroyed copy lies right in
    // its way and has to be passed over.
    GameObject* doomed = s->pool("drop")->Bin().back().get();
    Destroy(doomed);
    Frames(1);
    GameObject* got = s->Spawn("drop");
    ASSERT_NE(got, nullptr);
    EXPECT_FALSE(got->isDestroyed());
    EXPECT_TRUE(got->activeSelf());
}

}  // namespace

#include "engine/resources/Template.h"
#include "foundation/FoundationExtrasTypes.h"

namespace {

TEST_F(SpawnerTest, ASceneTemplateBuildsThePoolsAndSkipsADamagedEntry) {
    Water::RegisterFoundationExtrasTypes();
    // The capacity of "line" is text where a number belongs. That entry gets no pool and a logged
    // error, while the ones before and after it are built as usual.
    std::ofstream(dir / "Spawner.json") << R"({"name": "Spawner", "components": [{"type": "Spawner", "spawnInfo": [
        {"id": "drop", "template": "Items/Drop", "capacity": 4},
        {"id": "line", "template": "Items/Line", "capacity": "many"},
        {"id": "shine", "template": "Items/Line", "capacity": 1}]}]})";
    LogCapture log;
    GameObject* go = Templates::Instantiate("Spawner");
    ASSERT_NE(go, nullptr);
    auto* s = go->GetComponent<Spawner>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(IdleCount(s, "drop"), 4);
    EXPECT_EQ(s->pool("line"), nullptr);
    EXPECT_EQ(IdleCount(s, "shine"), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "spawnInfo entry"));
}

}  // namespace
