#pragma once
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {

class RaceTimerController;

// A compact race button with the player's rank and the countdown; once time is up it takes its
// finished look. A click opens the progress panel, or the result once one waits. With `content` set
// (the home screen's button) it shows only while a race runs or its result waits.
class RaceFloatingButton : public Engine::Component {
public:
    float lastUpdated = -1000;                   // unscaled seconds of the last refresh
    RaceTimerController* timer = nullptr;
    Engine::UI::Text* rankText = nullptr;
    Engine::GameObject* particle = nullptr;      // the highlight of the finished look
    Engine::GameObject* buttonFinished = nullptr;
    Engine::UI::Button* button = nullptr;
    Engine::GameObject* content = nullptr;       // optional: hidden while there is no race to show

    void UpdateUI(bool force);
    void OnClick();
    // Hooks the click up once; a holder that keeps the button hidden from the start (the level strip)
    // calls it, as a hidden button is not woken.
    void Wire();

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool wired_ = false;
};

}  // namespace Water::Rewards
