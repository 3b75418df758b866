/*
 * Fills one tile from a level number, a state and a price, and answers its click. Init can run
 * again on the same tile, because it hides all six panels before it shows the one that fits the
 * state. Awake ties the button to OnClick and then raises onAction with the tile itself, so
 * listeners can read the level, price and CurrentState that Init stored. Whether a rung is badged
 * lives in ChallengeStore: Init reads it and OnClick removes it.
 */
#include "rewards/challenges/ChallengesItem.h"

#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/Extensions.h"

namespace Water::Rewards {

namespace {
void Show(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void Write(Engine::UI::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
}  // namespace

void ChallengesItem::Describe(Engine::TypeBuilder& t) {
    using V = ChallengesItem;
    t.Field("button", &V::button).Field("levelText", &V::levelText).Field("priceText", &V::priceText);
    t.Field("panelLocked", &V::panelLocked).Field("panelLockedText", &V::panelLockedText).Field("panelUnlocked", &V::panelUnlocked);
    t.Field("panelNoCoins", &V::panelNoCoins).Field("panelNoCoinsPriceText", &V::panelNoCoinsPriceText);
    t.Field("panelNoCoinsBadge", &V::panelNoCoinsBadge).Field("panelPlayable", &V::panelPlayable);
    t.Field("panelPlayableRewardText", &V::panelPlayableRewardText).Field("panelFailed", &V::panelFailed);
    t.Field("panelFailedRewardText", &V::panelFailedRewardText).Field("panelCompleted", &V::panelCompleted).Field("badge", &V::badge);
}

void ChallengesItem::Awake() {
    // OnClick runs before the event, so listeners of onAction find the badge already removed from
    // the store.
    if (button) button->onClick.AddListener(this, [this] {
            OnClick();
            onAction.Invoke(this);
        });
}

void ChallengesItem::Init(int levelNumber, int minLevelRequired, State state, int levelPrice) {
    level = levelNumber;
    price = levelPrice;
    CurrentState = state;
    Write(levelText, std::to_string(level));
    const bool badged = ChallengeStore::IsChallengeLevelBadgeEnabled(level);
    Show(badge, badged);
    Show(panelNoCoinsBadge, badged);
    // Panels from an earlier Init must go first, or two states would show at once.
    for (Engine::GameObject* panel : {panelLocked, panelUnlocked, panelNoCoins, panelPlayable, panelFailed, panelCompleted})
        Show(panel, false);
    const std::string reward = Dorvel::Extensions::Format(ChallengeStore::CalculateChallengeLevelReward(level));
    switch (state) {
        case State::Locked:
            Show(panelLocked, true);
            Write(panelLockedText, Dorvel::Localization::GetText("challenge_tile_locked", {{"0", std::to_string(minLevelRequired)}}));
            break;
        case State::Unlocked: {
            // Until the store is ready coins count as 0, so a price above 0 shows panelNoCoins.
            // With a price of 500, 499 coins show panelNoCoins and 500 show panelUnlocked.
            // CurrentState stays Unlocked either way.
            const std::int64_t coins = Dorvel::SecurePrefs::IsInitialized() ? Wallet::Coins() : 0;
            if (coins < price) {
                Show(panelNoCoins, true);
                Write(panelNoCoinsPriceText, Dorvel::Extensions::Format(price));
            } else {
                Show(panelUnlocked, true);
                Write(priceText, Dorvel::Extensions::Format(price));
            }
            break;
        }
        case State::Playable:
            Show(panelPlayable, true);
            Write(panelPlayableRewardText, reward);
            break;
        case State::Failed:
            Show(panelFailed, true);
            Write(panelFailedRewardText, reward);
            break;
        case State::Completed: Show(panelCompleted, true); break;
    }
}

void ChallengesItem::OnClick() {
    ChallengeStore::RemoveChallengeLevelBadge(level);
    // Init turned both badges on together, so both go off whichever panel is showing.
    Show(badge, false);
    Show(panelNoCoinsBadge, false);
}

}  // namespace Water::Rewards
