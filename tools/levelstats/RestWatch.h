#pragma once

namespace ToolsLevelStats {

// Tells, frame by frame, when a level being played has settled: its simulation runs, every pipe has
// poured all its water, and for half a second every body that can move (drops, drawn lines, loose
// pieces, balloons, the glasses) has stood still, or is a drop falling from below the field with
// nothing under it. Then every glass stays as it is: a glass not full by now never fills, and the
// level is lost once its clock runs out. A replay of a stroke that loses is ended here instead of
// playing on to that clock.
class RestWatch {
public:
    static constexpr float kStillSpeed = 0.05f;  // units per second
    static constexpr float kStillTurn = 3.0f;    // degrees per second
    static constexpr int kStillFrames = 30;

    // After a frame of the game: whether the level has settled.
    bool AtRest();

private:
    int stillFrames_ = 0;
};

}  // namespace ToolsLevelStats
