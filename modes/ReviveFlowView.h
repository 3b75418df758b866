#pragma once
#include <functional>

#include "engine/resources/TypeRegistry.h"
#include "modes/CoveredFlowView.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
}
}  // namespace Engine

namespace Water::Flows::Views {

// A challenge screen whose run a loss may end: the tutorial shown until the first move, Home, and the
// revive panel, where a video carries the run on and giving up ends it.
class ReviveFlowView : public CoveredFlowView {
public:
    static void Describe(Engine::TypeBuilder& t);

    // Template references.
    Engine::GameObject* tutorial = nullptr;
    Engine::GameObject* panelRevive = nullptr;
    Engine::UI::Button* buttonHome = nullptr;        // Home
    Engine::UI::Button* buttonRevive = nullptr;      // Revive
    Engine::UI::Button* buttonSkipRevive = nullptr;  // SkipRevive

    void Awake() override;
    void HideTutorial();
    virtual void Revive() = 0;
    virtual void SkipRevive() = 0;

protected:
    // The rewarded video of a revive, for the mode `source` of the challenge `missionName`; onWatched
    // runs once it was watched to the end.
    static void ShowReviveVideo(const char* source, const char* missionName, std::function<void()> onWatched);
};

}  // namespace Water::Flows::Views
