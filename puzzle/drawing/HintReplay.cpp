#include "puzzle/drawing/HintReplay.h"

#include "engine/core/GameObject.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/drawing/Hint.h"
#include "puzzle/drawing/HintPaths.h"
#include "puzzle/drawing/StrokePlayer.h"

namespace Water {

void HintReplay::Awake() {
    player_ = GetComponent<StrokePlayer>();
    if (!player_) player_ = gameObject()->AddComponent<StrokePlayer>();
}

void HintReplay::Begin() {
    auto* draw = DrawController::Instance();
    if (!draw) return;
    if (draw->hints().empty()) draw->Hint();
    queue_ = draw->hints();
    started_ = true;
}

void HintReplay::Update() {
    if (!started_) return;
    auto* draw = DrawController::Instance();
    if (drawing_) {
        // The stroke ends a frame after its release was injected; wait for the controller to let go.
        if (!player_->idle() || (draw && draw->CurrentLine()) || ++settleFrames_ < 2) return;
        drawing_ = false;
    }
    while (!queue_.empty() && !queue_.front()) queue_.erase(queue_.begin());
    if (queue_.empty() || !draw) return;
    Hint* hint = queue_.front().get();
    queue_.erase(queue_.begin());
    player_->Play(HintWorldPath(*hint));
    drawing_ = true;
    settleFrames_ = 0;
    ++strokes_;
}

}  // namespace Water
