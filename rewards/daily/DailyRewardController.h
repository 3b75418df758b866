#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "rewards/common/RewardServices.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {

// The popup "DailyReward": one step of the seven-step ladder per server day (DailyRewardLadder), a
// spinning gift box for the gift steps and a countdown to the next server day once today's step is
// taken. A gift step counts only once its box is opened, so leaving at the closed box keeps it.
class DailyRewardController : public Dorvel::SceneSingleton<DailyRewardController> {
public:
    static constexpr const char* kSceneName = "DailyReward";

    // Shows the claim or the countdown label and greys the tiles of the steps already paid.
    void UpdateUI();
    // The claim button: pays a coin step, or shows the gift box of a gift step.
    void Claim();
    // The gift box's button: pays the gift and reveals it.
    void ClaimGift();
    void Close();

    // "hh:mm:ss" of whole seconds (below 0 reads 0; hours are not wrapped at 24).
    static std::string CountdownText(std::int64_t seconds);
    // The server day and the seconds to the next one from the run's day service (0 without one).
    static std::int64_t ServerDay();
    static std::int64_t SecondsToNextDay();

    Engine::GameObject* window = nullptr;
    Engine::GameObject* panelDailyReward = nullptr;
    std::vector<Engine::UI::Image*> days;  // the seven day tiles in ladder order
    Engine::UI::Button* buttonClaim = nullptr;
    Engine::GameObject* buttonClaimText = nullptr;
    Engine::UI::Text* buttonClaimTimerText = nullptr;
    Engine::UI::Button* buttonClose = nullptr;
    Engine::GameObject* panelGift = nullptr;
    Engine::GameObject* panelGiftGift = nullptr;
    Engine::GameObject* panelGiftLight = nullptr;
    Engine::UI::Button* panelGiftButtonClaim = nullptr;
    Engine::GameObject* panelRewardSkin = nullptr;
    Engine::GameObject* panelRewardSkinWindow = nullptr;
    Engine::GameObject* panelRewardSkinItemGlassParent = nullptr;
    Engine::UI::Image* panelRewardSkinItemGlass = nullptr;
    Engine::UI::Image* panelRewardSkinItemFace = nullptr;
    Engine::GameObject* panelRewardSkinItemPlusWater = nullptr;
    Engine::UI::Image* panelRewardSkinItemWater = nullptr;
    Engine::GameObject* panelRewardSkinItemPlusPencil = nullptr;
    Engine::UI::Image* panelRewardSkinItemPencil = nullptr;
    Engine::UI::Button* panelRewardSkinButtonUse = nullptr;
    Engine::GameObject* panelRewardCoins = nullptr;
    Engine::GameObject* panelRewardCoinsWindow = nullptr;
    Engine::UI::Text* panelRewardCoinsText = nullptr;
    Engine::UI::Button* panelRewardCoinsButtonClose = nullptr;
    Engine::AudioClipRef sfxReward;

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool isRevealing() const { return revealing_; }
    // The ids of the skins the last gift granted (empty ones not given).
    const std::vector<std::string>& grantedIds() const { return granted_; }

private:
    void GiftIntro();
    Engine::Task Reveal();
    void ShowSkinPanel(const std::string& glass, const std::string& water, const std::string& pencil);
    void UseGift();

    bool revealing_ = false;
    bool giftOpened_ = false;
    bool closed_ = false;
    RewardServices::InputHold input_;
    std::string glassId_, waterId_, pencilId_;
    std::vector<std::string> granted_;
};

}  // namespace Water::Rewards
