/*
 * Fades the popup in, then offers a video for coins, the shop or a way out. Start fixes the reward
 * once, and the label, the ad request and the payout all use that number. A callback can arrive
 * from outside through the hook that InstallHandOver sets; a finished video runs it, closes the
 * popup and then pays through VideoCoinGrant. Since Back unloads the scene, code that runs after a
 * video must not assume the popup still exists.
 */
#include "economy/screens/NotEnoughCoinsController.h"

#include <optional>
#include <string>

#include "economy/currency/PanelCurrency.h"
#include "economy/screens/VideoCoinGrant.h"
#include "economy/wallet/FreePrize.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/ui/ScreenStack.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "monetisation/analytics/AppAnalytics.h"

namespace Water {

using Dorvel::Localization;

void NotEnoughCoinsController::InstallHandOver() {
    FreePrize::handOverToNotEnoughCoins = [](std::function<void()> action) {
        // The popup is looked up when the hook is called, not when it is installed. If no popup is
        // loaded at that moment, the action is dropped.
        if (auto* popup = Instance()) popup->SetCallback(std::move(action));
    };
}

void NotEnoughCoinsController::Describe(Engine::TypeBuilder& t) {
    t.Field("canvasGroup", &NotEnoughCoinsController::canvasGroup)
        .Field("titleText", &NotEnoughCoinsController::titleText)
        .Field("buttonWatchVideo", &NotEnoughCoinsController::buttonWatchVideo)
        .Field("buttonWatchVideoText", &NotEnoughCoinsController::buttonWatchVideoText)
        .Field("buttonShop", &NotEnoughCoinsController::buttonShop)
        .Field("buttonBack", &NotEnoughCoinsController::buttonBack);
}

void NotEnoughCoinsController::Awake() {
    SceneSingleton::Awake();
    if (buttonWatchVideo) buttonWatchVideo->onClick.AddListener(this, [this] { WatchVideo(); });
    if (buttonShop) buttonShop->onClick.AddListener(this, [this] { GotoShop(); });
    if (buttonBack) buttonBack->onClick.AddListener(this, [this] { Back(); });
}

void NotEnoughCoinsController::Start() {
    // Has to come before the label is written. A later language change rewrites the text from this
    // stored value, so the promised amount stays the same.
    rewardValue = VideoCoinGrant::Reward();
    UpdateRewardText();
    Localization::OnLanguageChanged().AddListener(this, [this] { UpdateRewardText(); });
    StartCoroutine(Open());
}

void NotEnoughCoinsController::UpdateRewardText() {
    if (buttonWatchVideoText)
        buttonWatchVideoText->SetText(Localization::GetText("get_coins", {{"0", std::to_string(rewardValue)}}));
}

// Runs as a coroutine over several frames: hide the parts, fade the group in, then let the title,
// the video button and the shop button pop up in turn.
Engine::Task NotEnoughCoinsController::Open() {
    Engine::Transform* parts[3] = {titleText ? titleText->transform() : nullptr,
                                   buttonWatchVideo ? buttonWatchVideo->transform() : nullptr,
                                   buttonShop ? buttonShop->transform() : nullptr};
    // The parts are shrunk before the fade starts; otherwise they would show at full size and then
    // jump.
    for (auto* part : parts)
        if (part) part->SetLocalScale({0, 0});
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        Engine::Tweens::Fade(canvasGroup, 1, 0.2f);
        while (canvasGroup && canvasGroup->alpha < 0.9f) co_await Engine::Wait::NextFrame();
    }
    // The parts start 0.1 seconds apart: title at 0, video at 0.1, shop at 0.2. A missing part
    // keeps its slot, so the timing of the others does not change.
    for (int i = 0; i < 3; ++i) {
        if (i > 0) co_await Engine::Wait::For(0.1f);
        if (parts[i]) Engine::Tweens::Scale(parts[i], 1.0f, 0.33f).SetEase(Engine::Ease::OutBack);
    }
}

void NotEnoughCoinsController::Update() {
    // The shop laid over the popup takes the back key first.
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape) && ScreenStack::IsFront(gameObject())) Back();
}

void NotEnoughCoinsController::Back() {
    // Unloading is asynchronous, so the popup can still receive a key or a click for a while. The
    // flag keeps a second call from unloading the scene twice.
    if (closing_) return;
    closing_ = true;
    Engine::SceneManager::UnloadSceneAsync(kSceneName);
}

// Leaves the popup open, so the player returns to it when the shop closes. Without the hook the
// button does nothing.
void NotEnoughCoinsController::GotoShop() {
    if (PanelCoins::openShop) PanelCoins::openShop();
}

void NotEnoughCoinsController::WatchVideo() {
    Engine::WeakRef<NotEnoughCoinsController> self(this);
    // Copied so that the payout needs no popup and matches the amount given to the ad request.
    const std::int32_t reward = rewardValue;
    Qel::AdParameters parameters{{"mission_type", "Level"},
                                 {"mission_name", ""},
                                 {"level_num", std::to_string(Qel::AppAnalytics::CurrentLevel())}};
    Qel::AdPlacementRules::Instance().ShowRewardedAd(
        [self, reward]() -> std::optional<Qel::AdProduct> {
            // A popup closed while the video played still pays the watched video.
            if (auto* popup = self.get()) {
                // Runs a copy, because the action may destroy the popup and with it the callback
                // member.
                std::function<void()> action = popup->callback;
                if (action) action();
                // Looked up again for the same reason: the action may have closed the popup
                // already.
                if (auto* still = self.get()) still->Back();
            }
            return VideoCoinGrant::Grant(reward, "not_enough_coins");
        },
        {Qel::AppAnalytics::CurrentLevelID(), "not_enough_coins", "coin", reward}, "not_enough_coins",
        "currency_not_enough_coins", "not_enough_coins", parameters);
}

}  // namespace Water
