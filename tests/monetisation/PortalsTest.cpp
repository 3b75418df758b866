/*
 * Checks the portal layer's data clean-up, its break and pause calls, and the click path of a
 * button. The fixture gives each test a new data folder under the system's temporary directory,
 * sets it as the platform's data directory before the body runs, and removes it afterwards. The
 * time scale is global to the engine, so the test that changes it puts it back to 1 between its
 * stages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiTypes.h"
#include "foundation/host/QelController.h"
#include "monetisation/portals/TavuController.h"
#include "monetisation/portals/WebGLVisibilityState.h"
#include "monetisation/ui/ButtonEx.h"
#include "monetisation/ui/CrossPromo.h"
#include "tests/support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

class PortalsTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps two test processes running at once from deleting each other's
        // folder. Tests within one process get the same path, so leftovers are removed before it
        // is used.
        base = fs::temp_directory_path() / ("waterline-portals-" + std::to_string(getpid()));
        fs::remove_all(base);
        data = base / "data";
        fs::create_directories(data);
        Engine::Platform::SetDataDirOption(data.string());
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::Platform::SetDataDirOption("");
        fs::remove_all(base);
        // The preferences file is removed by its own path, because deleting base covers only what
        // lies below it.
        fs::remove(Engine::Platform::DevicePreferencesPathFor(data));
    }
    static void Touch(const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
    fs::path base, data;
};

// The clean-up removes the cache and the previews of the data folder and never reaches outside it, even
// through links planted in the cache.
TEST_F(PortalsTest, ClearingPersistentDataStaysInsideTheDataFolder) {
    fs::path outside = base / "outside";
    Touch(outside / "keep.txt");
    Touch(outside / "thumbs_9.png");
    Touch(data / "cache" / "a" / "b.bin");
    // One link sits inside the cache, the other directly in the data folder, and both lead to a
    // folder holding a file named like a preview. Following either while deleting would cost
    // keep.txt or thumbs_9.png.
    fs::create_directory_symlink(outside, data / "cache" / "link");
    fs::create_directory_symlink(outside, data / "linked");
    Touch(data / "thumbs_3.png");
    Touch(data / "save.dat");
    Qel::TavuController::ClearPersistentData();
    EXPECT_FALSE(fs::exists(data / "cache"));
    EXPECT_FALSE(fs::exists(data / "thumbs_3.png"));
    EXPECT_TRUE(fs::exists(data / "save.dat"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(fs::exists(outside / "thumbs_9.png"));
}

TEST_F(PortalsTest, BreaksAnswerAtOnceAndResumeNeedsAPause) {
    bool completed = false;
    // Starts at -1 so that the later check for 0 proves two things: the callback ran, and it was
    // given false.
    int rewarded = -1;
    Qel::TavuController::CommercialBreak([&] { completed = true; });
    Qel::TavuController::RewardedBreak([&](bool r) { rewarded = r; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(rewarded, 0);
    // A scale of 0.5 shows that resuming restores the value from before the pause; with 1 a plain
    // reset to normal speed would pass too.
    Engine::Time::SetTimeScale(0.5f);
    Qel::TavuController::ResumeGame();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
    Qel::TavuController::PauseGame();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
    Qel::TavuController::ResumeGame();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
    Engine::Time::SetTimeScale(1);

    auto* visibility = Qel::WebGLVisibilityState::Instance();
    // The same "hidden" message is sent twice: with an ad request in progress it leaves time
    // running, without one it stops time.
    visibility->AdRequestInProgress(true);
    visibility->JSLibCallback_VisibilityChange("hidden");
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    visibility->AdRequestInProgress(false);
    visibility->JSLibCallback_VisibilityChange("hidden");
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
    Engine::Time::SetTimeScale(1);
    Qel::TavuController::ResetRun();

    EXPECT_TRUE(Qel::UI::CrossPromo::Interstitial().IsLoaded());
    EXPECT_FALSE(Qel::UI::CrossPromo::Thumbnail().IsLoaded());
    Qel::UI::CrossPromo::ResetRun();
}

// A click on a non-interactable button plays nothing and reports nothing; on an interactable one the host
// hears it before the button's own listeners.
TEST_F(PortalsTest, OnlyAnInteractableButtonReportsItsClick) {
    Engine::RegisterUiTypes();
    auto* hostObject = Engine::GameObject::Create("QelController", scene);
    hostObject->SetActive(false);
    auto* host = hostObject->AddComponent<Qel::QelController>();
    std::vector<std::string> order;
    host->onButtonExClicked.AddListener([&](Engine::Transform*) { order.push_back("host"); });
    // The qualified name calls the singleton base's Awake itself, not an override further down.
    host->Qel::QelController::SceneSingleton::Awake();
    auto* button = Engine::GameObject::Create("Button", scene)->AddComponent<Qel::UI::ButtonEx>();
    button->onClick.AddListener([&] { order.push_back("button"); });
    Engine::UI::PointerEventData data;
    button->SetInteractable(false);
    button->OnPointerClick(data);
    EXPECT_TRUE(order.empty());
    button->SetInteractable(true);
    button->OnPointerClick(data);
    EXPECT_EQ(order, (std::vector<std::string>{"host", "button"}));
}

}  // namespace
