#pragma once
#include <functional>
#include <string>
#include <vector>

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

class PanelCoins;

// The shop of the scene "Shop", laid over the current screen behind the fade: coins for a rewarded
// video, the legal pages and Back. The scene file wires the buttons (README, Templates).
class ShopController : public Dorvel::SceneSingleton<ShopController> {
public:
    static constexpr const char* kSceneName = "Shop";
    // Run when the shop has closed; the application object clears its open-shop mark here.
    static inline std::function<void()> onClosed;

    bool isButtonWatchVideoVisible = false;              // a video button was seen on screen this visit
    std::vector<Engine::UI::Button*> buttonWatchVideo;
    std::vector<Engine::UI::Text*> watchVideoRewardText;
    Engine::GameObject* panelAgreementAndroid = nullptr;  // the legal links
    Engine::UI::Button* buttonTerms = nullptr;
    Engine::UI::Button* buttonPrivacy = nullptr;
    Engine::UI::Button* buttonBack = nullptr;
    PanelCoins* panelCoins = nullptr;                     // the shop's own counter; may be missing

    void WatchVideo();
    void Back();
    void OpenTOS();
    void OpenPrivacyPolicy();

    // The legal pages under the setting "publisherUrl".
    static std::string TermsUrl();
    static std::string PrivacyUrl();

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowReward();
    void CheckVideoButtonSeen();
    bool closing_ = false;
};

}  // namespace Water
