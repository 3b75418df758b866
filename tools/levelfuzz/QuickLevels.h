#pragma once
#include <functional>
#include <string>

namespace ToolsLevelFuzz {

// Builds level texts one after another in one loaded level scene, many times faster than loading the
// scene for each: a text gets a fresh level object (a new LevelController with the main rules) in
// the scene "Game" that is already there, is read and built by it, has its simulation started and
// run for a few frames, and is destroyed with whatever it poured. Every `reloadEvery` texts the whole
// scene is loaded anew, so that nothing one level left outside its own object piles up.
// What this leaves out of the level path: the level screen (the main rules play under a class
// without one), the session's set-up per level, the hint strokes and a longer water run.
class QuickLevels {
public:
    QuickLevels(std::function<void()> step, int simulatedFrames, int reloadEvery);

    // Reads, builds and runs `text`; true when the level was built.
    bool Play(const std::string& text, const std::string& name);

private:
    void LoadScene();
    void RemoveLevel();

    std::function<void()> step_;
    int simulatedFrames_;
    int reloadEvery_;
    int sinceLoad_ = 0;
};

}  // namespace ToolsLevelFuzz
