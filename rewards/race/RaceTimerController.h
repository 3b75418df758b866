#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {
class Text;
}

namespace Water::Rewards {

// The race's countdown, "MM:SS", refreshed once a second while its object is enabled; before any race
// was set up it leaves the text as it is and keeps waiting.
class RaceTimerController : public Engine::Component {
public:
    Engine::UI::Text* timerText = nullptr;

    // Whole seconds as minutes and seconds, each at least two digits: 59:59, 01:01, 00:00.
    static std::string Countdown(std::int64_t seconds);
    // Writes the time left now (nothing before a race was set up).
    void Refresh();

    static void Describe(Engine::TypeBuilder& t);
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task Loop();
    Engine::Coroutine loop_;
};

}  // namespace Water::Rewards
