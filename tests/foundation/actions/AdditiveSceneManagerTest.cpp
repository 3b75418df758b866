/*
 * Checks the manager that opens scenes on top of the current one and closes them again in reverse
 * order. It keeps its own list of names while SceneManager does the loading, so the tests look at
 * both sides to see that they agree. Loads and unloads finish on later frames, hence the Settle
 * calls between a request and its checks.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "foundation/actions/AdditiveSceneManager.h"
#include "tests/support/EngineTest.h"

using namespace Engine;
using Dorvel::AdditiveSceneManager;

namespace {

class AdditiveSceneManagerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // ShowScene can build these names only once they are registered. The builder keeps the
        // name as a pointer, which holds because string literals live for the whole program.
        for (const char* name : {"Shop", "Settings", "Gift"})
            SceneManager::RegisterBuilder(name, [name](Scene&) { GameObject::Create(std::string(name) + " Root"); });
        manager = AdditiveSceneManager::Instance();
    }
    // Enough frames for a load or an unload to finish.
    void Settle() { Frames(3); }

    AdditiveSceneManager* manager = nullptr;
};

TEST_F(AdditiveSceneManagerTest, ShowSceneCallsBackWithTheSceneOneFrameLater) {
    std::vector<std::pair<bool, std::string>> calls;
    // The scene may be null when a request fails, so its name is read only after a check.
    manager->ShowScene("Shop", [&](bool ok, Scene* s) { calls.push_back({ok, s ? s->name() : ""}); });
    EXPECT_TRUE(manager->IsSceneLoaded("Shop")) << "recorded from the request on";
    EXPECT_TRUE(calls.empty());
    Frames(1);
    ASSERT_EQ(calls.size(), 1u) << "on the next frame, once the scene is built";
    EXPECT_EQ(calls[0], std::make_pair(true, std::string("Shop")));
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Test")) << "opened on top, not instead";
}

// Each Back closes the most recently opened scene that is left. With none left it returns false,
// so a caller can tell that nothing was closed.
TEST_F(AdditiveSceneManagerTest, BackClosesTheLastThenTheFirstThenAnswersFalse) {
    manager->ShowScene("Shop");
    manager->ShowScene("Settings");
    Settle();
    EXPECT_EQ(manager->scenes(), (std::vector<std::string>{"Shop", "Settings"}));
    EXPECT_TRUE(manager->Back());
    Settle();
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Settings"));
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Shop"));
    EXPECT_TRUE(manager->Back());
    Settle();
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Shop"));
    EXPECT_FALSE(manager->Back());
}

TEST_F(AdditiveSceneManagerTest, ASceneClosedByOtherCodeIsForgotten) {
    manager->ShowScene("Gift");
    Settle();
    // This goes past the manager, which must still notice the unload and drop the name from its
    // list.
    SceneManager::UnloadSceneAsync("Gift");
    Settle();
    EXPECT_FALSE(manager->IsSceneLoaded("Gift"));
    EXPECT_TRUE(manager->scenes().empty());
}

// No frame runs between the two requests, so the first scene is not built yet. The duplicate is
// caught because the name is recorded at the request, and its callback runs within the call
// itself.
TEST_F(AdditiveSceneManagerTest, ADuplicateRequestFailsWithoutASecondCopy) {
    manager->ShowScene("Shop");
    LogCapture log;
    bool failed = false;
    manager->ShowScene("Shop", [&](bool ok, Scene*) { failed = !ok; });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(log.contains(LogLevel::Error, "already open"));
    Settle();
    int copies = 0;
    // Each match adds 1, since the comparison counts as 0 or 1.
    for (int i = 0; i < SceneManager::sceneCount(); ++i) copies += SceneManager::GetSceneAt(i)->name() == "Shop";
    EXPECT_EQ(copies, 1);
}

TEST_F(AdditiveSceneManagerTest, ClosedDuringItsFirstFrameReportsFailureAndLeavesNothing) {
    // Success starts as true so that only the callback can turn it false.
    bool called = false, success = true;
    manager->ShowScene("Shop", [&](bool ok, Scene*) {
        called = true;
        success = ok;
    });
    // Closed before any frame has run, so the load is still under way. The callback must still
    // come, with a failure, so that a caller waiting for it is not left hanging.
    manager->DestroyScene("Shop");
    Settle();
    EXPECT_TRUE(called);
    EXPECT_FALSE(success);
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Shop"));
    EXPECT_FALSE(manager->IsSceneLoaded("Shop"));
}

TEST_F(AdditiveSceneManagerTest, DestroyAllClosesEveryOpenedScene) {
    manager->ShowScene("Shop");
    manager->ShowScene("Settings");
    Settle();
    manager->DestroyAll();
    Settle();
    EXPECT_TRUE(manager->scenes().empty());
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Shop"));
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Settings"));
    // The scene that was there before was not opened through the manager, so DestroyAll leaves it
    // alone.
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Test"));
}

}  // namespace
