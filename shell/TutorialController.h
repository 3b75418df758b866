#pragma once
#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
}
}  // namespace Engine

namespace Water {

// A tutorial popup ("TutorialStars" and the like): its content punches in, the skip button appears
// after a short delay, and touches are held off until then. Skip (or the back key) closes the scene
// that holds it and hands the game back to the player.
class TutorialController : public Engine::Component {
public:
    Engine::GameObject* content = nullptr;
    Engine::UI::Button* buttonSkip = nullptr;
    float skipDelay = 0.5f;  // seconds before the skip button shows

    void Skip();
    bool isClosing() const { return closing_; }

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Task Opening();
    void ReleaseInput();
    bool holdsInput_ = false;
    bool closing_ = false;
};

}  // namespace Water
