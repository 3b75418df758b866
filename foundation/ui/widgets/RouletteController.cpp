/*
 * Runs a coroutine that calls Step every 0.1 s while running_ is true; a step moves currentIndex,
 * updates the overlays and tells the listeners.
 */
#include "foundation/ui/widgets/RouletteController.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Dorvel {

void RouletteController::Describe(Engine::TypeBuilder& t) {
    t.Field("overlays", &RouletteController::overlays)
        .Field("currentIndex", &RouletteController::currentIndex)
        .Field("direction", &RouletteController::direction);
}

void RouletteController::Start() {
    // With fewer than two choices there is nothing to run between (the step would leave the row).
    if (overlays.size() < 2) {
        Engine::Log::Warning("A roulette needs at least two overlays; " + gameObject()->name() + " has " +
                             std::to_string(overlays.size()) + " and stays still.");
        return;
    }
    // Set before the coroutine starts, since Run ends at once when it is false.
    running_ = true;
    sequence_ = StartCoroutine(Run());
}

Engine::Task RouletteController::Run() {
    while (running_) {
        Step();
        co_await Engine::Wait::For(0.1f);
    }
}

// Turns round at both ends without repeating them: with four overlays and a start at index 0, the
// steps give 1, 2, 3, 2, 1, 0, 1.
void RouletteController::Step() {
    const int count = static_cast<int>(overlays.size());
    if (count < 2) return;
    if (currentIndex >= count - 1) direction = -1;
    if (currentIndex <= 0) {
        direction = 1;
        currentIndex = 1;
    } else {
        currentIndex += direction;
    }
    for (int i = 0; i < count; ++i)
        if (auto* overlay = overlays[static_cast<std::size_t>(i)]) overlay->gameObject()->SetActive(i != currentIndex);
    onIndexChanged.Invoke(currentIndex);
}

// After OnDisable this does nothing, as running_ is already false and Run would leave its loop at
// the next check.
void RouletteController::Stop() {
    if (!running_) return;
    running_ = false;
    StopCoroutine(sequence_);
}

}  // namespace Dorvel
