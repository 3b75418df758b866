#pragma once
#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/level/BaseFlowView.h"

namespace Water::Flows::Views {

// The main level screen, least form: a win records its stars, chooses the next level and, after a
// short pause, loads it. Failure and time-out retry through the level session.
class MainFlowView : public BaseFlowView {
public:
    // Failed attempts at the current main level; survives the reloads of retries.
    static inline int retryCount = 0;
    static void ResetRetryCounter() { retryCount = 0; }

    float nextLevelDelay = 1.5f;  // seconds of game time between the win and the next level

    static void Describe(Engine::TypeBuilder& t);
    void OnCompleted() override;
    // Stars recorded by the last win of this screen; 0 before.
    int starsRecorded() const { return starsRecorded_; }

private:
    Engine::Task NextLevelAfterPause();
    int starsRecorded_ = 0;
};

}  // namespace Water::Flows::Views
