#pragma once
#include <functional>

#include "engine/core/Math.h"

namespace Water {

class LevelController;

// How the level checker plays a game class's answer and judges the outcome. A class that registers
// none has its hint drawings drawn as strokes and is judged by the level's own completion or failure.
// Classes whose answer is not a drawing (taps, swipes, holds, drags) or whose levels never complete by
// themselves (a score or a count to reach) register one with their game class.
struct ReplayContext {
    std::function<void()> step;        // runs one frame of the game
    std::function<bool()> levelAlive;  // false once the level failed, timed out or was reloaded
    LevelController* level = nullptr;  // the level being replayed (valid while levelAlive())
    int strokeSteps = 24;              // pointer moves a drag is drawn with
};

struct ReplayAnswer {
    // Plays the answer after the level is built; false when the level went away meanwhile. The
    // replay starts the simulation afterwards when the answer did not.
    std::function<bool(const ReplayContext&)> play;
    // Asked every frame while the replay waits for the outcome: 0 go on, 1 won, 2 lost. Without one
    // the level's own completion and failure decide.
    std::function<int()> judge;
    float maxSimSeconds = 0;  // a longer wait than the checker's default (0: the default)
    // The answer is a run of attempts, each a new load of the level scene (a glass won loads the next):
    // `play` plays on across the reloads (its context's levelAlive follows the first attempt only), and
    // the judge alone decides, whatever became of the first attempt.
    bool spansAttempts = false;
};

// Pointer input as a player's, in world coordinates, for answer players.
namespace ReplayPointer {
// Down, `holdFrames` frames, up.
bool Tap(const ReplayContext& context, Engine::Vec2 world, int holdFrames = 1);
// Down at `from`, `moves` moves to `to` (one a frame), up; false when the level went away.
bool Drag(const ReplayContext& context, Engine::Vec2 from, Engine::Vec2 to, int moves);
// Frames of the game until `done` (true) or `frames` frames ran or the level went away (false).
bool Wait(const ReplayContext& context, int frames, const std::function<bool()>& done = {});
}  // namespace ReplayPointer

}  // namespace Water
