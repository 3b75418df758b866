#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/tween/AnimationCurve.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class Camera;
class GameObject;
class LineRenderer;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water {
namespace Items {
class Glass;
}
namespace Rewards {
class ButtonChallenge;
class PanelEventPromo;
}

// The home screen of the scene "Main" and the scene navigator: every other screen, the level scene
// "Game" included, loads on top of "Main" behind the fade. Its start sequence runs on the first frame
// and again whenever a screen returns home. The scene file wires the buttons (see README, Templates).
class MainController : public Dorvel::SceneSingleton<MainController> {
public:
    // Set by the binary before "Main" loads: "Game" is opened straight away (--play and the tests), so
    // the first start neither shows the home screen nor starts the current level itself.
    static inline bool openedDirectly = false;
    static constexpr const char* kRaceButtonTemplate = "Views/RaceHomeButton";  // laid over the home canvas

    // State.
    bool firstLaunch = true;
    float lastPromoShown = -10000;  // game time of the last promo popup
    float lastUpdateUI = -1000;     // unscaled time of the last interface refresh
    bool isFreeSpinAvailable = false;
    bool hasShownMainPreloader = false;
    bool isEditMode = false;        // "Game" was open already when the home screen first started

    // Scene values.
    Engine::Camera* homeCamera = nullptr;       // draws the home screen; off while a level shows
    Engine::GameObject* backgroundCanvas = nullptr;
    Engine::GameObject* canvas = nullptr;       // the home canvas
    Engine::GameObject* mainObjects = nullptr;  // decorative world objects (pipe, glass)
    Items::Glass* glass = nullptr;              // the decorative glass, in the equipped glass skin
    Engine::LineRenderer* pipeStream = nullptr; // the decorative pipe's water, in the equipped water colour
    Engine::GameObject* titleImage = nullptr;
    Engine::UI::Text* levelText = nullptr;
    Engine::UI::Button* buttonPlay = nullptr;
    Engine::UI::Button* buttonLevels = nullptr;
    Engine::UI::Button* buttonChallenges = nullptr;
    Rewards::ButtonChallenge* buttonChallengeZeduZizor = nullptr;
    Rewards::ButtonChallenge* buttonChallengeVovudeGlass = nullptr;
    Rewards::ButtonChallenge* buttonChallengePrecise = nullptr;
    Engine::UI::Button* buttonShop = nullptr;
    Engine::UI::Button* buttonCosmetic = nullptr;
    Engine::UI::Button* buttonSettings = nullptr;
    Engine::UI::Button* buttonRate = nullptr;
    Engine::UI::Button* buttonFreeSpin = nullptr;
    Engine::GameObject* buttonFreeSpinFreeText = nullptr;
    Engine::UI::Text* buttonFreeSpinTimerText = nullptr;
    Engine::GameObject* panelButtons = nullptr;
    Engine::GameObject* interOpenPreloader = nullptr;
    Engine::GameObject* mainPreloader = nullptr;
    Engine::UI::Image* mainPreloaderBarFill = nullptr;
    Engine::AnimationCurve mainPreloaderCurve;
    Engine::AudioClipRef bgm;
    // The live events' promo panels, made from this template over the home canvas.
    std::string eventPromoTemplate = "Views/EventPromos";
    std::vector<Rewards::PanelEventPromo*> eventPromo;
    Engine::GameObject* newMenu = nullptr;      // the menu over the level (NewMenuController), off until used
    Engine::UI::Button* buttonGDPR = nullptr;   // opens the consent screen
    Engine::UI::Button* buttonTerms = nullptr;  // opens the terms popup

    // Navigation.
    void LoadScene(const std::string& name) { LoadScene(name, false); }
    void LoadScene(const std::string& name, bool unloadUnusedAssets);
    void LoadGame();
    void ReloadGameScene(const std::string& levelClass, std::int64_t level);
    void ReloadGameScene();
    void ChooseLevels() { LoadScene("Levels", false); }
    void ChooseChallenges();
    // The challenge modes' launchers; a mode this build does not ship opens the hub on its tab or says so.
    void PlayChallengeZeduZizor();
    void PlayChallengeVovudeGlass();
    void PlayChallengePrecise();
    void InitChallengeLevel(const std::string& levelClass);
    void GotoShop();
    void GotoCosmetic();
    void ShowSettings();
    void ShowRateUs();
    void ClaimFreeSpin();
    // The consent screen at its introduction, or at its settings.
    void ShowGDPR();
    void FixGDPRSettings();
    void ShowTerms();

    // Runs the start sequence again (screens call it to return home).
    void StartEnumerator();
    void UpdateUI(bool force);
    void UpdateLevelText();
    void UpdatePromoVisibility();
    void UpdateObjects();
    void UpdateChallengeButtons();
    void SetMainUIEnabled(bool enabled);
    Engine::Camera* HomeCamera() const;
    void SetInterOpenPreloaderEnabled(bool enabled);
    bool IsNewMenuShown() const;
    // The start sequence has not finished yet (tests and tools wait for the home screen with it).
    bool isStarting() const { return !started_ || startSequence_.running(); }
    // The countdown text of the free spin: whole seconds as H:M:S, hours not wrapped, negative as 0.
    static std::string CountdownText(double seconds);
    // The free spin's countdown to the next server day. While the day is not known (no answer yet, or
    // no day server at all) it rests at 00:00:00, as the daily reward's does, and a press says the spin
    // is not ready: the button never promises a load that may never end.
    static std::string FreeSpinCountdown();

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Task StartSequence();
    Engine::Task RunPreloader();
    Engine::Task ReloadGameSequence(std::string levelClass, std::int64_t level, bool choose);
    void ShowPromoPopupIfAvailable();
    void MakeEventPromos();
    void Wire(Engine::UI::Button* button, void (MainController::*handler)());
    void Wire(Rewards::ButtonChallenge* button, void (MainController::*handler)());

    Engine::Coroutine startSequence_;
    bool started_ = false;
    Engine::Coroutine reload_;
};

}  // namespace Water
