#include "puzzle/drawing/HintReplay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/drawing/Hint.h"
#include "puzzle/drawing/HintPaths.h"
#include "puzzle/drawing/Line.h"
#include "puzzle/drawing/StrokePlayer.h"

namespace Water {

void HintReplay::Awake() {
    player_ = GetComponent<StrokePlayer>();
    if (!player_) player_ = gameObject()->AddComponent<StrokePlayer>();
}

int HintReplay::AliveLines() {
    auto* draw = DrawController::Instance();
    if (!draw) return 0;
    int n = 0;
    for (const auto& l : draw->lines())
        if (l && l->gameObject()->activeSelf()) ++n;
    return n;
}

void HintReplay::Begin() {
    auto* draw = DrawController::Instance();
    if (!draw) return;
    draw->ClearHints();
    draw->Hint();
    queue_ = draw->hints();
    done_.assign(queue_.size(), false);
    started_ = true;
    finished_ = queue_.empty();
}

void HintReplay::NoteStrokeResult() {
    // Every converted hint adds a line and the drawn line itself is taken away, so the growth in
    // lines counts the conversions; drawings that vanished beyond that were cleared, not drawn.
    int converted = AliveLines() - linesBefore_;
    if (!done_[playing_] && queue_[playing_]) {
        Engine::Log::Warning("HintReplay: the stroke along hint " + std::to_string(playing_ + 1) + " did not take it.");
    } else if (converted > 0) {
        --converted;
    }
    done_[playing_] = true;
    for (size_t i = 0; i < queue_.size(); ++i)
        if (!done_[i] && !queue_[i] && converted > 0) {
            done_[i] = true;
            --converted;
        }
}

void HintReplay::ShowRemaining() {
    auto* draw = DrawController::Instance();
    if (!draw) return;
    // The tutorial cleared the drawings after the first stroke: show them again, minus those drawn.
    draw->ClearHints();
    draw->Hint();
    queue_ = draw->hints();
    queue_.resize(done_.size());
    for (size_t i = 0; i < queue_.size(); ++i)
        if (done_[i]) {
            if (Hint* h = queue_[i].get()) Engine::Destroy(h->gameObject());
            queue_[i] = nullptr;
        }
}

void HintReplay::Update() {
    if (!started_ || finished_) return;
    auto* draw = DrawController::Instance();
    if (!draw) return;
    if (drawing_) {
        // The stroke ends a frame after its release was injected; wait for the controller to let go.
        if (!player_->idle() || draw->CurrentLine() || ++settleFrames_ < 2) return;
        drawing_ = false;
        NoteStrokeResult();
    }
    auto pending = [&] {
        for (size_t i = 0; i < done_.size(); ++i)
            if (!done_[i]) return i;
        return done_.size();
    };
    size_t next = pending();
    if (next == done_.size()) {
        finished_ = true;
        return;
    }
    if (!queue_[next]) ShowRemaining();
    Hint* hint = queue_[next].get();
    if (!hint) {
        done_[next] = true;
        return;
    }
    playing_ = next;
    linesBefore_ = AliveLines();
    player_->Play(HintWorldPath(*hint));
    drawing_ = true;
    settleFrames_ = 0;
    ++strokes_;
}

}  // namespace Water
