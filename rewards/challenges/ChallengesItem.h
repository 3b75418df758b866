#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/resources/TypeRegistry.h"
#include "rewards/challenges/ChallengeStore.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {

// One tile of the challenge ladder: its number, and one panel per state (locked with the main level
// it needs, the price, too few coins, playable or failed with the reward, completed), with a badge
// while the rung is new.
class ChallengesItem : public Engine::Component {
public:
    using State = ChallengeStore::State;
    static void Describe(Engine::TypeBuilder& t);

    Engine::UI::Button* button = nullptr;
    Engine::UI::Text* levelText = nullptr;
    Engine::UI::Text* priceText = nullptr;
    Engine::GameObject* panelLocked = nullptr;
    Engine::UI::Text* panelLockedText = nullptr;
    Engine::GameObject* panelUnlocked = nullptr;
    Engine::GameObject* panelNoCoins = nullptr;
    Engine::UI::Text* panelNoCoinsPriceText = nullptr;
    Engine::GameObject* panelNoCoinsBadge = nullptr;
    Engine::GameObject* panelPlayable = nullptr;
    Engine::UI::Text* panelPlayableRewardText = nullptr;
    Engine::GameObject* panelFailed = nullptr;
    Engine::UI::Text* panelFailedRewardText = nullptr;
    Engine::GameObject* panelCompleted = nullptr;
    Engine::GameObject* badge = nullptr;

    int level = 0;
    int price = 0;
    State CurrentState = State::Locked;
    // Raised after OnClick for the hub's tile action.
    Engine::Event<ChallengesItem*> onAction;

    void Init(int level, int minLevelRequired, State state, int price);
    void OnClick();
    void Awake() override;
};

}  // namespace Water::Rewards
