/*
 * Shows the menu count from ChallengeStore on each badge and hides the badge when there is nothing
 * to count. Start lists the badge and draws it once; after that a change in the count appears when
 * RefreshBadges or UpdateVisibility is called.
 */
#include "rewards/challenges/ChallengesMenuBadge.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/challenges/ChallengeStore.h"

namespace Water::Rewards {

void ChallengesMenuBadge::Describe(Engine::TypeBuilder& t) {
    t.Field("background", &ChallengesMenuBadge::background).Field("background2", &ChallengesMenuBadge::background2);
    t.Field("text", &ChallengesMenuBadge::text);
}

std::vector<Engine::WeakRef<ChallengesMenuBadge>>& ChallengesMenuBadge::activeBadges() {
    static std::vector<Engine::WeakRef<ChallengesMenuBadge>> badges;
    return badges;
}

void ChallengesMenuBadge::Start() {
    activeBadges().emplace_back(this);
    UpdateVisibility();
}

void ChallengesMenuBadge::OnDestroy() {
    auto& list = activeBadges();
    // Besides this badge, entries whose object is already gone are dropped, so the shared list
    // does not grow with dead references.
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& b) { return !b || b.get() == this; }), list.end());
}

void ChallengesMenuBadge::RefreshBadges() {
    for (auto& badge : activeBadges())
        if (ChallengesMenuBadge* live = badge.get()) live->UpdateVisibility();
}

void ChallengesMenuBadge::UpdateVisibility() {
    const int n = ChallengeStore::GetChallengeLevelMenuBadge();
    // A count of 0 or less hides both images and the text.
    if (background) background->SetEnabled(n > 0);
    if (background2) background2->SetEnabled(n > 0);
    if (text) {
        text->gameObject()->SetActive(n > 0);
        text->SetText(std::to_string(n));
    }
}

}  // namespace Water::Rewards
