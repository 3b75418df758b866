/*
 * Runs the app headless inside the test process and checks what a kept object hears when the run
 * ends, by frame count or by a scripted quit. Each test builds the app, adds the probe, then calls
 * Run; the probe fills the fixture's journal, and Notices filters it for the comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/GameApp.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Platform.h"
#include "tests/support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

class RunEndingTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("waterline-run-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The option is static and would outlast the test, so it is cleared along with the folder.
        Engine::Platform::SetDataDirOption("");
        fs::remove_all(folder);
    }
    Waterline::GameOptions Options(std::int64_t frames) {
        Waterline::GameOptions o;
        o.headless = true;
        o.frames = frames;
        o.dataDir = (folder / "data").string();
        return o;
    }
    // A kept probe object that writes its application notices into the journal.
    void Probe(Waterline::GameApp&) {
        // Needs a built app and must come before Run; without DontDestroyOnLoad a scene load would
        // destroy it and the ending would go unheard.
        auto* go = Engine::GameObject::Create("probe");
        Engine::SceneManager::DontDestroyOnLoad(go);
        auto* r = go->AddComponent<Testing::Recorder>();
        r->journal = &journal;
        r->label = "app";
    }
    std::vector<std::string> Notices() const {
        std::vector<std::string> out;
        // Resume and Focus pass too, though no test expects them, so a stray one fails the
        // comparison.
        for (auto& j : journal)
            if (j == "app.Pause" || j == "app.Blur" || j == "app.Quit" || j == "app.Resume" || j == "app.Focus") out.push_back(j);
        return out;
    }
    fs::path folder;
    std::vector<std::string> journal;
};

TEST_F(RunEndingTest, AFrameCountEndsAsAWindowCloseWould) {
    Waterline::GameApp app(Options(3));
    Probe(app);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"app.Pause", "app.Blur", "app.Quit"}));
    EXPECT_EQ(Engine::Platform::PersistentDataPath(), folder / "data");
    EXPECT_NE(app.runtime().system<Engine::AudioSystem>(), nullptr);
}

TEST_F(RunEndingTest, AScriptedQuitClosesOnceAndEndsTheRunEarly) {
    fs::path script = folder / "input.txt";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // the app is built.
    std::ofstream(script) << "# press, then close the window\n1 down 10 10\n2 quit\n";
    auto o = Options(100);
    o.inputScript = script.string();
    Waterline::GameApp app(o);
    ASSERT_NE(app.runtime().system<Engine::ScriptedInput>(), nullptr);
    Probe(app);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"app.Pause", "app.Blur", "app.Quit"}));
    // The script quits at 2 and the limit is 100, so a count below 10 shows that the script ended
    // the run.
    EXPECT_LT(Engine::Time::frameCount(), 10);
}

}  // namespace
