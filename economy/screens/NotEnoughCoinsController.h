#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine::UI {
class Button;
class CanvasGroup;
class Text;
}  // namespace Engine::UI

namespace Water {

// The popup of the scene "NotEnoughCoins", laid over the screen that opened it: coins for a rewarded
// video, or the way to the shop. The scene file wires the buttons (README, Templates).
class NotEnoughCoinsController : public Dorvel::SceneSingleton<NotEnoughCoinsController> {
public:
    static constexpr const char* kSceneName = "NotEnoughCoins";

    std::function<void()> callback;               // run when the video reward is granted; may be empty
    Engine::UI::CanvasGroup* canvasGroup = nullptr;
    Engine::UI::Text* titleText = nullptr;
    Engine::UI::Button* buttonWatchVideo = nullptr;
    Engine::UI::Text* buttonWatchVideoText = nullptr;
    Engine::UI::Button* buttonShop = nullptr;
    Engine::UI::Button* buttonBack = nullptr;     // the close button
    std::int32_t rewardValue = 0;                 // fixed when the popup opens

    // Lets the launcher hand the callback to the popup once its scene is loaded.
    static void InstallHandOver();

    void SetCallback(std::function<void()> action) { callback = std::move(action); }
    void Back();
    void WatchVideo();
    void GotoShop();

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Task Open();
    void UpdateRewardText();
    bool closing_ = false;
};

}  // namespace Water
