#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class ScrollRect;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {

class EventLevelItem;

// The daily part of an event popup: the next level opens a day after the last win, a rewarded video
// skips the wait, and the level select shows one tile per day with its stars.
class EventDailyChallengeController : public Engine::Component {
public:
    static constexpr std::int64_t kWaitSeconds = 86400;

    std::string eventId;  // from the popup's controller when it starts
    Engine::UI::Button* buttonPlay = nullptr;
    Engine::UI::Text* timerText = nullptr;
    Engine::UI::Text* progressText = nullptr;
    Engine::GameObject* panelNext = nullptr;  // the waiting panel
    Engine::UI::Button* buttonSkip = nullptr;  // NextChallenge
    Engine::GameObject* panelReward = nullptr;
    std::string customMainVariable;
    Engine::UI::Text* objectiveText = nullptr;
    std::string objectiveLocalizationId;
    Engine::GameObject* windowLevelSelect = nullptr;
    Engine::UI::Text* levelSelectProgressText = nullptr;
    Engine::UI::ScrollRect* levelSelectScrollRect = nullptr;
    Engine::GameObject* levelSelectContainer = nullptr;
    std::string levelItem;  // tile template
    std::int64_t levelCount = 0;
    Engine::UI::Button* buttonLevelSelect = nullptr;       // ShowLevelSelect
    Engine::UI::Button* buttonLevelSelectClose = nullptr;  // HideLevelSelect

    static void Describe(Engine::TypeBuilder& t);
    // Seconds since the event's last counted win, on the game clock.
    static std::int64_t Elapsed(const std::string& eventId);
    // The skip video for that level: once watched, "timestamp" is cleared and the level starts.
    static void SkipWait(const std::string& eventId, std::int64_t level, const std::string& placement, bool levelAsLong);

    void NextChallenge();
    void ShowLevelSelect();
    void HideLevelSelect();
    const std::vector<EventLevelItem*>& tiles() const { return tiles_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ScrollToNextDay();
    Engine::Task ScrollWhenLaidOut();
    std::vector<EventLevelItem*> tiles_;
};

}  // namespace Water::Rewards
