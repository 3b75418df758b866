/*
 * Shows the time left in the race through a coroutine that is started on enable and stopped on
 * disable. The same writing step can be called from outside the loop for an immediate reading.
 */
#include "rewards/race/RaceTimerController.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "rewards/race/RaceController.h"

namespace Water::Rewards {

void RaceTimerController::Describe(Engine::TypeBuilder& t) { t.Field("timerText", &RaceTimerController::timerText); }

std::string RaceTimerController::Countdown(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const long long minutes = seconds / 60;
    char text[64];
    // Minutes are not carried into hours: 3725 seconds read 62:05.
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, static_cast<long long>(seconds - 60 * minutes));
    return text;
}

void RaceTimerController::Refresh() {
    if (timerText && RaceController::HasBeenSetup()) timerText->SetText(Countdown(RaceController::TimeLeft()));
}

void RaceTimerController::OnEnable() {
    // Ends a loop left from before, so two never write the same text.
    StopCoroutine(loop_);
    loop_ = StartCoroutine(Loop());
}

void RaceTimerController::OnDisable() { StopCoroutine(loop_); }

Engine::Task RaceTimerController::Loop() {
    while (gameObject()->activeInHierarchy()) {
        // Checked every frame, so the first reading follows soon after the race appears.
        if (!RaceController::InstanceIfAlive() || !RaceController::HasBeenSetup()) {
            co_await Engine::Wait::NextFrame();
            continue;
        }
        Refresh();
        co_await Engine::Wait::ForRealTime(1.0f);
    }
}

}  // namespace Water::Rewards
