#pragma once
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
}
}  // namespace Engine
namespace Dorvel {
class ToggleSetting;
}

namespace Water {

// The consent screen of the scene "GDPR": an introduction, a settings introduction, the settings with
// the analytics and ads switches, and a sad panel when either is refused. The answer is kept by
// ConsentChoice; the screen closes by unloading its scene.
class GDPRController : public Dorvel::SceneSingleton<GDPRController> {
public:
    static constexpr const char* kSceneName = "GDPR";
    enum class Page { Intro, Settings };

    // Opens the screen over whatever shows, without the fade, at the given page; false when the scene is
    // not in the build.
    static bool Open(Page page);

    Engine::GameObject* panelIntro = nullptr;
    Engine::GameObject* panelSettingsIntro = nullptr;
    Engine::GameObject* panelSettings = nullptr;
    Engine::GameObject* panelSad = nullptr;
    Dorvel::ToggleSetting* toggleAnalytics = nullptr;
    Dorvel::ToggleSetting* toggleAds = nullptr;
    // The panels' buttons.
    Engine::UI::Button* buttonAcceptAll = nullptr;
    Engine::UI::Button* buttonIntroSettings = nullptr;
    Engine::UI::Button* buttonSettingsIntroNext = nullptr;
    Engine::UI::Button* buttonSettingsIntroBack = nullptr;
    Engine::UI::Button* buttonAcceptNewSettings = nullptr;
    Engine::UI::Button* buttonUnderstand = nullptr;
    Engine::UI::Button* buttonSadBack = nullptr;

    void ShowIntro();
    void ShowSettingsIntro();
    void ShowSettings();
    void ShowSad();
    void AcceptAll();
    void AcceptNewSettings();
    void Understand();
    void Back();

    bool closing() const { return closing_; }

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowPanel(Engine::GameObject* panel);
    void Wire(Engine::UI::Button* button, void (GDPRController::*handler)());

    static inline Page openAt_ = Page::Intro;
    bool closing_ = false;
};

}  // namespace Water
