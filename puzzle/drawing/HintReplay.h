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
// skipped; hints that the tutorial cleared after the first stroke are shown again. Add it to any
// object of the level scene and call Begin.
class HintReplay : public Engine::Component {
public:
    const char* typeName() const override { return "HintReplay"; }

    // Shows the hints (when none are shown yet) and starts drawing them in order.
    void Begin();
    bool started() const { return started_; }
    // Every hint was drawn and its stroke has ended.
    bool done() const { return started_ && finished_; }
    int strokesPlayed() const { return strokes_; }

    void Awake() override;
    void Update() override;

private:
    StrokePlayer* player_ = nullptr;
    void ShowRemaining();
    void NoteStrokeResult();
    static int AliveLines();
    std::vector<Engine::WeakRef<Hint>> queue_;  // shown hint of each record, in record order
    std::vector<bool> done_;                    // per hint record: drawn
    size_t playing_ = 0;                        // record of the stroke in progress
    int linesBefore_ = 0;                       // lines in play before that stroke
    bool started_ = false;
    bool drawing_ = false;
    bool finished_ = false;
    int strokes_ = 0;
    int settleFrames_ = 0;
};

}  // namespace Water
