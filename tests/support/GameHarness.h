#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/GameApp.h"
#include "engine/core/Math.h"

namespace Testing {

// The real game booted headless in-process over a fresh data folder that is removed afterwards.
class GameHarness {
public:
    struct Options {
        bool render = true;       // false skips all drawing (replays, long runs)
        std::string firstScene;   // empty: the game's own first scene
        std::string dataDir;      // empty: a new temporary folder
        std::map<std::string, std::string> settings;  // written to the data folder's settings.json before boot
        // The game class whose level opens at once over the home scene ("main": the current main
        // level, as the tests of a level expect); empty: the game starts on its home screen.
        std::string play = "main";
        std::int64_t playLevel = 0;  // 0: the current level
        int width = 540, height = 960;  // screen pixels
    };

    GameHarness();
    explicit GameHarness(Options options);
    static Options HomeScreen() {
        Options o;
        o.play.clear();
        return o;
    }
    static Options WithoutDrawing() {
        Options o;
        o.render = false;
        return o;
    }
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    Waterline::GameApp& app() { return *app_; }
    void Step(int frames = 1) { app_->Step(frames); }
    // Presses and releases the centre of the first active, visible interface object of that name, as
    // the mouse would (two frames); false, pressing nothing, when there is none.
    bool Tap(const std::string& name);
    // Where Tap would press, if anywhere.
    std::optional<Engine::Vec2> CentreOf(const std::string& name) const;
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Ends the run as a window close would (pause, focus loss, quit) and frees the game, keeping the
    // data folder so that a second harness can boot over it.
    void Close();

private:
    std::filesystem::path dataDir_;
    bool ownsFolder_ = false;
    std::unique_ptr<Waterline::GameApp> app_;
};

}  // namespace Testing
