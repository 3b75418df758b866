#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/ScriptedInput.h"

namespace Engine {
class Runtime;
}

namespace Waterline {

// Command-line options of the game binary; tools and tests rely on these names.
struct GameOptions {
    bool headless = false;
    std::int64_t frames = -1;     // run this many frames, then quit as a window close would
    std::string screenshotPath;   // write the last frame as PNG
    std::string uiStatePath;      // write the interface state after the last frame as JSON (tools)
    std::string dataDir;          // persistent data folder
    std::string inputScript;      // scripted pointer and key input
    std::uint64_t seed = 1;
    int width = 540;
    int height = 960;
    std::string firstScene;       // empty: the game's own first scene
    std::string playClass;        // --play CLASS[:LEVEL]: open this game class's level at once
    std::int64_t playLevel = 0;   // the level of --play; 0: the current main level
    bool render = true;           // false: no drawing at all (level checks and benchmarks)
    bool help = false;
    std::string error;            // set when the arguments could not be read

    static GameOptions Parse(int argc, char** argv);
    static std::string Usage();
};

// Boots the engine with every system the game needs, in a window or headless.
class GameApp {
public:
    // A script read beforehand (Main checks it before booting) takes the place of options.inputScript.
    explicit GameApp(GameOptions options, std::unique_ptr<Engine::ScriptedInput> script = nullptr);
    ~GameApp();

    // Exit codes: 0 done, 1 the run failed (data folder unusable, screenshot not written), 2 bad options.
    static int Main(int argc, char** argv);

    Engine::Runtime& runtime();
    const GameOptions& options() const { return options_; }
    // Runs frames until quit or until options.frames ran; then sends the quit notices.
    int Run();
    void Step(int frames = 1);
    bool SaveScreenshot(const std::string& path);

private:
    GameOptions options_;
    std::unique_ptr<Engine::Runtime> runtime_;
};

}  // namespace Waterline
