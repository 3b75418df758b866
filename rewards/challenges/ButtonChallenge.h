#pragma once
#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {

// A home-screen launcher of one challenge mode: its locked and unlocked faces and whether it takes
// presses. The home screen binds the press; the kinds below only say what the face shows.
class ButtonChallenge : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder& t);

    Engine::UI::Button* button = nullptr;
    Engine::GameObject* panelUnlocked = nullptr;
    Engine::GameObject* panelLocked = nullptr;
    bool IsLocked = false;

    virtual void UpdateUI() {}
    void SetLocked(bool locked);
    void SetCompleted(bool isCompleted);

    void Start() override;

protected:
    void SetInteractable(bool value);
    static void Show(Engine::GameObject* object, bool on);
    static void Show(Engine::UI::Text* text, bool on);
};

class ButtonChallengeZeduZizor : public ButtonChallenge {
public:
    static void Describe(Engine::TypeBuilder& t);

    Engine::UI::Text* lockedText = nullptr;
    Engine::UI::Text* progressText = nullptr;
    Engine::GameObject* browseIcon = nullptr;
    Engine::GameObject* panelLocked2 = nullptr;  // part 1 played out, main level 25 not yet won
    Engine::GameObject* panelLocked3 = nullptr;  // main level 60 not yet won

    void UpdateUI() override;
};

class ButtonChallengeVovudeGlass : public ButtonChallenge {
public:
    static void Describe(Engine::TypeBuilder& t);

    Engine::UI::Text* lockedText = nullptr;
    Engine::UI::Text* progressText = nullptr;

    void UpdateUI() override;
};

class ButtonChallengePrecise : public ButtonChallenge {
public:
    static void Describe(Engine::TypeBuilder& t);

    Engine::UI::Text* lockedText = nullptr;
    Engine::UI::Text* progressText = nullptr;

    void UpdateUI() override;
};

}  // namespace Water::Rewards
