#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {
class Image;
}

namespace Dorvel {

// A highlight that runs back and forth over a row of choices, one step every 0.1 s of game time: every
// overlay is shown but the one of the highlighted choice. Stop() leaves the result in currentIndex.
class RouletteController : public Engine::Component {
public:
    using OnIndexChangedEvent = Engine::Event<int>;
    static void Describe(Engine::TypeBuilder& t);

    std::vector<Engine::UI::Image*> overlays;  // one per choice; at least two for the roulette to run
    int currentIndex = 0;
    int direction = 1;
    OnIndexChangedEvent onIndexChanged;

    // One step of the highlight (what the running sequence does every 0.1 s).
    void Step();
    void Stop();
    bool isRunning() const { return running_; }

    void Start() override;
    void OnDisable() override { running_ = false; }

private:
    Engine::Task Run();
    Engine::Coroutine sequence_;
    bool running_ = false;
};

}  // namespace Dorvel
