#pragma once
#include <string>

#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water {

// The settings screen of the scene "Settings", opened over the home screen. Every switch acts and is
// stored at once; there is no confirm or cancel for the screen as a whole. The scene file wires the
// buttons (README, Templates).
class SettingsController : public Dorvel::SceneSingleton<SettingsController> {
public:
    static constexpr const char* kSceneName = "Settings";

    Engine::UI::Text* satoriText = nullptr;       // shows the tunable caption "testOptionsTitle"
    Engine::UI::Text* musicText = nullptr;        // "MUSIC: ON" / "MUSIC: OFF"
    Engine::UI::Text* sfxText = nullptr;          // the same for the sound effects
    Engine::GameObject* panelSaveLoad = nullptr;  // cloud save and load buttons: never offered
    Engine::GameObject* buttonDelete = nullptr;   // cloud delete button: never offered
    Engine::UI::Button* buttonPrivacy = nullptr;  // opens the consent form

    Engine::UI::Button* buttonBack = nullptr;
    Engine::UI::Button* buttonMusic = nullptr;
    Engine::UI::Button* buttonSfx = nullptr;
    Engine::UI::Button* buttonLanguage = nullptr;
    Engine::UI::Button* buttonRate = nullptr;
    Engine::UI::Button* buttonLike = nullptr;
    Engine::UI::Button* buttonFollow = nullptr;
    Engine::UI::Button* buttonSave = nullptr;
    Engine::UI::Button* buttonLoad = nullptr;
    Engine::UI::Button* buttonDeleteProgress = nullptr;

    void Back();
    void ToggleMusic();
    void ToggleSFX();
    void ToggleLanguage();
    void ShowGDPR();
    void RateUs();
    void LikeUs();
    void FollowUs();
    void SaveProgress();
    void LoadProgress();
    void DeleteProgress();

    // Texts of the two sound switches, as shown now.
    static std::string MusicLabel();
    static std::string SfxLabel();
    // The outbound addresses, from the settings "socialLikeUrl", "socialFollowUrl" and "publisherUrl".
    static std::string LikeUrl();
    static std::string FollowUrl();
    static std::string PrivacyUrl();

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UpdateSoundUI();
    void Wire(Engine::UI::Button* button, void (SettingsController::*handler)());
};

}  // namespace Water
