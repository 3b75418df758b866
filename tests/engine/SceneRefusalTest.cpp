#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace Engine;

namespace {

class SceneRefusal : public Testing::EngineTest {};

// A scene that is not there is refused when its load runs, in either mode: nothing empty is added,
// nothing loaded goes away, the operation completes, and the refusal is logged once per name.
TEST_F(SceneRefusal, AMissingSceneLoadsNothingAndUnloadsNothing) {
    SceneManager::RegisterBuilder("Home", [](Scene&) { GameObject::Create("HomeObject"); });
    SceneManager::LoadScene("Home");
    Frames(1);
    ASSERT_TRUE(SceneManager::IsSceneLoaded("Home"));
    EXPECT_TRUE(SceneManager::Exists("Home"));
    EXPECT_FALSE(SceneManager::Exists("Nowhere"));

    LogCapture log;
    bool completed = false;
    SceneManager::LoadScene("Nowhere", LoadSceneMode::Additive).OnCompleted([&] { completed = true; });
    SceneManager::LoadScene("Nowhere", LoadSceneMode::Single);
    Frames(2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Home")) << "a refused single load keeps what is loaded";
    EXPECT_FALSE(SceneManager::GetSceneByName("Nowhere"));
    EXPECT_EQ(log.count(LogLevel::Error), 1) << "once per name";
    EXPECT_FALSE(SceneManager::CanLoad("Nowhere"));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(SceneManager::CanLoad("Home"));
}

}  // namespace
