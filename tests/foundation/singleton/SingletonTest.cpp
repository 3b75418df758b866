/*
 * Checks two kinds of single-instance component. Lone is made on the first Instance call and lives
 * in the kept scene, and a further copy destroys its own object. Screen is recorded when one is
 * created in a scene; a second one is logged as an error but lives on unrecorded, and the record
 * empties when its holder is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "foundation/singleton/SceneSingleton.h"
#include "foundation/singleton/Singleton.h"
#include "tests/support/EngineTest.h"

namespace Probe {
class Lone : public Dorvel::Singleton<Lone> {
public:
    int setting = 0;  // stays the class default on a bare object
};
class Screen : public Dorvel::SceneSingleton<Screen> {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
}  // namespace Probe

using namespace Engine;
using Probe::Lone;
using Probe::Screen;

namespace {

class SingletonTest : public Testing::EngineTest {};

TEST_F(SingletonTest, NamesComeFromTheClass) {
    // The namespace is joined with a dot, not with the :: of C++.
    EXPECT_EQ(Dorvel::FullTypeName<Probe::Lone>(), "Probe.Lone");
    EXPECT_EQ(Dorvel::ShortTypeName<Probe::Lone>(), "Lone");
}

TEST_F(SingletonTest, BareInstanceIsMadeOnceAndKeptAcrossLoads) {
    Lone* a = Lone::Instance();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->gameObject()->name(), "Lone");
    EXPECT_EQ(a->setting, 0);
    EXPECT_EQ(a->gameObject()->scene(), SceneManager::KeptScene());
    EXPECT_EQ(Lone::Instance(), a);
    // A copy made later (as a scene holding one would) destroys its own object at creation.
    GameObject* copy = GameObject::Create("copy", scene);
    copy->AddComponent<Lone>();
    // No frame runs in between, so the copy has to count as destroyed as soon as AddComponent
    // returns.
    EXPECT_TRUE(copy->isDestroyed());
    EXPECT_EQ(Lone::Instance(), a);
    Destroy(a->gameObject());
    Frames(1);
    Lone* b = Lone::Instance();
    // Checked only for being there: a new object may sit at the old address, so comparing it with
    // a would prove nothing.
    EXPECT_NE(b, nullptr) << "a destroyed instance is looked up again";
}

TEST_F(SingletonTest, SceneSearchFindsAnObjectAlreadyThere) {
    GameObject* go = GameObject::Create("placed", scene);
    go->SetActive(false);
    Lone* placed = go->AddComponent<Lone>();
    go->SetActive(true);  // its creation step runs now and records it
    EXPECT_EQ(Lone::Instance(), placed);
    EXPECT_FALSE(go->isDestroyed());
    Destroy(go);
    Frames(1);
}

TEST_F(SingletonTest, SceneSingletonKeepsTheFirstAndLogsTheSecondOnce) {
    LogCapture log;
    Screen* first = GameObject::Create("a", scene)->AddComponent<Screen>();
    Screen* second = GameObject::Create("b", scene)->AddComponent<Screen>();
    EXPECT_EQ(Screen::Instance(), first);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Only one scene singleton instance can exist."));
    Frames(2);
    EXPECT_GT(second->updates, 0) << "the duplicate is not destroyed and keeps its frame calls";
    Destroy(second->gameObject());
    Frames(1);
    EXPECT_EQ(Screen::Instance(), first) << "destroying the duplicate leaves the record";
    // Created while first still holds the record, so it stays unrecorded; it is the survivor in
    // the check after first is destroyed.
    Screen* third = GameObject::Create("c", scene)->AddComponent<Screen>();
    Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(Screen::Instance(), nullptr) << "an unregistered survivor does not take the place";
    (void)third;
    // The record is empty now, so the next one created takes it, even though third is still alive.
    Screen* fourth = GameObject::Create("d", scene)->AddComponent<Screen>();
    EXPECT_EQ(Screen::Instance(), fourth);
}

}  // namespace
