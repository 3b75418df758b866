#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Water {

class Hint;
class StrokePlayer;

// Solves a level with its own answer: shows the hint drawings and draws a stroke along each one
// through ordinary pointer input, so every stroke ends in the hint conversion of the drawing
// controller. A hint already converted by an earlier stroke (one stroke may cross two hints) is
// skipped. Add it to any object of the level scene and call Begin.
class HintReplay : public Engine::Component {
public:
    const char* typeName() const override { return "HintReplay"; }

    // Shows the hints (when none are shown yet) and starts drawing them in order.
    void Begin();
    bool started() const { return started_; }
    // Every hint was drawn and its stroke has ended.
    bool done() const { return started_ && queue_.empty() && !drawing_; }
    int strokesPlayed() const { return strokes_; }

    void Awake() override;
    void Update() override;

private:
    StrokePlayer* player_ = nullptr;
    std::vector<Engine::WeakRef<Hint>> queue_;
    bool started_ = false;
    bool drawing_ = false;
    int strokes_ = 0;
    int settleFrames_ = 0;
};

}  // namespace Water
