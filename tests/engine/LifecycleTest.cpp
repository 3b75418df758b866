/*
 * Pins down the order in which the engine calls component hooks, and the timing of destruction,
 * fixed steps, reparenting and scene loads. Recorder components made by Make write "label.Hook"
 * lines into one shared journal, so the order across several objects can be compared as a single
 * list. Tests clear the journal after set-up and then advance time with Frames. Much of what they
 * check is whether an effect comes at once or only when a frame runs.
 */
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace Engine;
using Testing::Recorder;

namespace {

class LifecycleTest : public Testing::EngineTest {
protected:
    // Without an object it creates a root in the test scene. The object's own active flag is put
    // back at the end, so the hooks run inside this call only if the object is then active in the
    // hierarchy.
    Recorder* Make(const std::string& label, GameObject* go = nullptr) {
        if (!go) go = GameObject::Create(label, scene);
        // Made inactive-first, like a template, so the fields are set before Awake.
        bool wasActive = go->activeSelf();
        go->SetActive(false);
        auto* r = go->AddComponent<Recorder>();
        r->journal = &journal;
        r->label = label;
        go->SetActive(wasActive);
        return r;
    }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, FirstFramesRunHooksInOrder) {
    Make("a");
    Make("b");
    // Both hooks ran inside Make, before any frame: each object is awake and enabled before the
    // next is made.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    journal.clear();
    // 1/60 s frames: the first holds no physics step; the second holds one (0.0333 s accumulated).
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    journal.clear();
    // One 0.02 s step is taken out of the 0.0333 s, and it runs before Update.
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                                 "b.LateUpdate"}));
}

TEST_F(LifecycleTest, WhatAFrameMakesStartsBeforeThatFrameIsDrawn) {
    // A piece made during Update applies its record in Start; drawn un-started it would show a frame
    // at its template's looks.
    struct Maker : Component {
        std::function<void()> make;
        void Update() override {
            // exchange empties make before calling it, so the piece is made on the first Update
            // only.
            if (make) std::exchange(make, nullptr)();
        }
    };
    auto* maker = GameObject::Create("maker", scene)->AddComponent<Maker>();
    maker->make = [this] { Make("b"); };
    Frames(1);
    // The new object gets its Start in the frame that made it, but no Update or LateUpdate until
    // the next.
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.FixedUpdate", "b.Update", "b.LateUpdate"})) << "started once";
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* r = Make("a");
    Frames(1);
    journal.clear();
    WeakRef<Recorder> weak(r);
    GameObject* go = r->gameObject();
    Destroy(go);
    EXPECT_FALSE(weak) << "a handle sees the object as gone at once";
    EXPECT_TRUE(journal.empty()) << "nothing runs before the end of the frame";
    // The object stays in the scene's root list until the frame ends, although weak handles
    // already read as empty.
    EXPECT_EQ(scene->rootCount(), 1);
    Frames(1);
    // Update is skipped once destruction was asked for; OnDisable then OnDestroy at the frame's end.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene->rootCount(), 0);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForAwakeAndChildrenFollowParents) {
    GameObject* parent = GameObject::Create("parent", scene);
    GameObject* child = GameObject::Create("child", parent->transform());
    parent->SetActive(false);
    // Make sets the child's own flag back to active, but the inactive parent still holds back
    // Awake.
    Make("c", child);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    journal.clear();
    // The child's own flag does not change here; it is disabled through its parent.
    parent->SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyingAParentDisablesTheWholeTreeBeforeDestroyingIt) {
    GameObject* parent = GameObject::Create("p", scene);
    Make("p", parent);
    GameObject* child = GameObject::Create("c", parent->transform());
    Make("c", child);
    Frames(1);
    journal.clear();
    Destroy(parent);
    Frames(1);
    // Two passes over the tree, parent first in each: every OnDisable comes before the first
    // OnDestroy, so no object is destroyed while another in the tree is still enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, ApplicationNoticesReachActiveComponents) {
    Make("a");
    auto* off = Make("off");
    off->gameObject()->SetActive(false);
    journal.clear();
    runtime->SendPause(true);
    runtime->SendFocus(false);
    runtime->SendQuit();
    // The second request must add nothing: the journal holds one Quit. The inactive object hears
    // none of the notices.
    runtime->SendQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Pause", "a.Blur", "a.Quit"}));
}

TEST_F(LifecycleTest, FixedStepAccumulatesScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = GameObject::Create("c", scene)->AddComponent<Counter>();
    Frames(60);  // one second of 1/60 s frames is 50 steps of 0.02 s
    EXPECT_EQ(c->steps, 50);
    // At half speed 60 frames give 0.5 s of scaled time, or 25 more steps, which takes the total
    // from 50 to 75.
    Time::SetTimeScale(0.5f);
    Frames(60);
    EXPECT_EQ(c->steps, 75);
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(c->steps, 75);
    Time::SetTimeScale(1);
    // A long frame is cut to the maximum frame time and to the step cap.
    runtime->RunFrame(5.0);
    // Uncut, 5 s would be 250 steps of 0.02 s; the limits let only 8 through.
    EXPECT_EQ(c->steps, 75 + 8);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPose) {
    GameObject* a = GameObject::Create("a", scene);
    a->transform()->SetPosition({2, 1});
    a->transform()->SetRotation(90);
    a->transform()->SetLocalScale({2, 2});
    GameObject* b = GameObject::Create("b", scene);
    b->transform()->SetPosition({3, 1});
    // The true argument keeps the world pose and recomputes the local one. The world offset from a
    // is (1, 0); undoing the 90 degree turn gives (0, -1), and undoing the scale of 2 gives (0,
    // -0.5).
    b->transform()->SetParent(a->transform(), true);
    EXPECT_NEAR(b->transform()->position().x, 3, 1e-5);
    EXPECT_NEAR(b->transform()->position().y, 1, 1e-5);
    EXPECT_NEAR(b->transform()->localPosition().x, 0, 1e-5);
    EXPECT_NEAR(b->transform()->localPosition().y, -0.5, 1e-5);
    // This is the world rotation, still 0 although the new parent is turned by 90.
    EXPECT_NEAR(b->transform()->rotation(), 0, 1e-5);
    EXPECT_EQ(scene->rootCount(), 1);
    // Converting a world point to local space and back must return it, even through the parent's
    // turn and scale.
    Vec2 local = b->transform()->InverseTransformPoint({3, 2});
    Vec2 back = b->transform()->TransformPoint(local);
    EXPECT_NEAR(back.x, 3, 1e-5);
    EXPECT_NEAR(back.y, 2, 1e-5);
    // With no parent, b counts as a root again and keeps its world position without asking for it.
    b->transform()->SetParent(nullptr);
    EXPECT_EQ(scene->rootCount(), 2);
    EXPECT_NEAR(b->transform()->position().x, 3, 1e-5);
}

TEST_F(LifecycleTest, AdditiveLoadAsyncUnloadAndKeptObjects) {
    // A builder fills the scene that is loaded under its name; what it creates without naming a
    // scene becomes a root of that scene.
    SceneManager::RegisterBuilder("Main", [](Scene&) { GameObject::Create("menu"); });
    SceneManager::RegisterBuilder("Game", [](Scene&) { GameObject::Create("level"); });
    std::vector<std::string> events;
    runtime->scenes().sceneLoaded.AddListener([&](Scene* s, LoadSceneMode) { events.push_back("loaded " + s->name()); });
    runtime->scenes().sceneUnloaded.AddListener([&](Scene* s) { events.push_back("unloaded " + s->name()); });

    GameObject* host = GameObject::Create("host", scene);
    // Takes the host out of reach of the single load below, which unloads the fixture's scene
    // "Test".
    SceneManager::DontDestroyOnLoad(host);
    WeakRef<GameObject> hostRef(host);

    auto op = SceneManager::LoadScene("Main");
    // LoadScene only queues the work; the load happens when a frame runs.
    EXPECT_FALSE(op.isDone());
    Frames(1);
    EXPECT_TRUE(op.isDone());
    // Only "Main" is counted; the kept host adds nothing.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(hostRef) << "kept objects survive a single load";
    SceneManager::LoadScene("Game", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // An assertion that stops the test, because the next line dereferences the result.
    ASSERT_NE(SceneManager::GetSceneByName("Game"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Game")->rootCount(), 1);

    auto unload = SceneManager::UnloadSceneAsync("Game");
    EXPECT_EQ(SceneManager::sceneCount(), 2) << "the unload is not done at once";
    Frames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_FALSE(unload.isDone()) << "it completes on a later frame";
    Frames(1);
    EXPECT_TRUE(unload.isDone());
    // The single load unloads the old scene before it reports the new one, while the additive load
    // unloads nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Test", "loaded Main", "loaded Game", "unloaded Game"}));
}

TEST_F(LifecycleTest, MissingSceneLoadsEmptyWithAnError) {
    // Set up before the request so that the error naming the scene is captured, whether it is
    // logged at the call or in the frame.
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    Frames(1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

}  // namespace
