#pragma once
#include <optional>
#include <string>
#include <vector>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"
#include "rewards/common/RewardServices.h"
#include "rewards/common/SkinRewardPanel.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {

// The scene "UnlockChest", opened by name when three keys are held: the chest opens once for free
// with a chest skin the player does not own yet (or 1000 coins once all are owned), then offers a
// second opening for a video. Every opening clears the keys. It unloads itself, back to its opener.
class UnlockChestController : public Dorvel::SceneSingleton<UnlockChestController> {
public:
    static constexpr const char* kSceneName = "UnlockChest";
    static constexpr int kFallbackCoins = 1000;

    // Template references.
    Engine::GameObject* panelChest = nullptr;
    Engine::GameObject* chest = nullptr;
    Engine::GameObject* chestTop = nullptr;  // the lid, lifted by moving its pivot
    Engine::GameObject* chestLight = nullptr;
    std::vector<Engine::UI::Image*> keys;
    std::vector<Engine::GameObject*> keyParticles;  // one per key
    Engine::UI::Button* buttonClaim = nullptr;      // ClaimChest
    Engine::UI::Button* buttonFree = nullptr;       // ClaimChestRV
    Engine::UI::Button* buttonSkip = nullptr;       // Close
    Engine::GameObject* textAsk = nullptr;
    std::string keyCollected, keyEmpty;  // sprite paths
    Engine::GameObject* panelRewardSkin = nullptr;
    Engine::GameObject* panelRewardSkinWindow = nullptr;
    SkinRewardPanel panelRewardSkinItems;  // the panelRewardSkinItem... parts
    Engine::UI::Button* panelRewardSkinButtonUse = nullptr;
    Engine::GameObject* panelRewardCoins = nullptr;
    Engine::GameObject* panelRewardCoinsWindow = nullptr;
    Engine::UI::Text* panelRewardCoinsText = nullptr;
    Engine::UI::Button* panelRewardCoinsButtonClose = nullptr;  // CloseReward
    Engine::AudioClipRef sfxReward;

    // Completed intros; decides the buttons (0: Claim next, 1 or more: the video opening).
    int openCounter = 0;

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ClaimChest();
    void ClaimChestRV();
    void CloseReward();
    void Close();

    // Read by tests.
    bool isOpening() const { return opening_; }
    const std::optional<Cosmetics::SpecialReward>& lastGift() const { return gift_; }
    int openings() const { return openings_; }

private:
    Engine::Task Intro();
    Engine::Task Opening();
    void EmptyKeys();
    void StartIntro();
    void UseGift();

    Engine::Coroutine intro_;
    bool opening_ = false;
    bool closed_ = false;
    int openings_ = 0;
    std::optional<Cosmetics::SpecialReward> gift_;
    RewardServices::InputHold input_;
};

}  // namespace Water::Rewards
