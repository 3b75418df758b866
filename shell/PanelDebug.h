#pragma once
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
namespace UI {
class Button;
}
}  // namespace Engine

namespace Water {

// The testers' panel in the level scene: skip the level, switch the level variant, the banner's level
// and the app-open ads, open the skin browser. Players never see it: it shows only with the setting
// "debugPanel" at 1, and only over the mode screens it knows how to skip.
class PanelDebug : public Engine::Component {
public:
    static constexpr const char* kSetting = "debugPanel";

    Engine::UI::Button* buttonSkip = nullptr;
    Engine::UI::Button* buttonVariantA = nullptr;
    Engine::UI::Button* buttonVariantB = nullptr;
    Engine::UI::Button* buttonVariantC = nullptr;
    Engine::UI::Button* buttonBannerNow = nullptr;    // the banner from the first level
    Engine::UI::Button* buttonBannerLater = nullptr;  // the banner from level 10
    Engine::UI::Button* buttonAppOpenOn = nullptr;
    Engine::UI::Button* buttonAppOpenOff = nullptr;
    Engine::UI::Button* buttonCosmeticBrowser = nullptr;

    static bool Enabled();

    void SkipLevel();
    void ChangeVariant(const std::string& variant);
    void ChangeMinBannerLevel(int level);
    void SetAppOpenAdsEnabled(bool enabled);
    void OpenCosmeticBrowser();

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Task StayOverKnownScreens();
    bool checked_ = false;
};

}  // namespace Water
