#include "economy/screens/CosmeticMenuBadge.h"

#include <algorithm>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/SecurePrefs.h"

namespace Water {

void CosmeticMenuBadge::Describe(Engine::TypeBuilder& t) {
    t.Field("background", &CosmeticMenuBadge::background).Field("text", &CosmeticMenuBadge::text);
}

void CosmeticMenuBadge::Start() {
    if (!listed_) {
        listed_ = true;
        activeBadges_.push_back(this);
    }
    UpdateVisibility();
}

void CosmeticMenuBadge::OnDestroy() {
    if (!listed_) return;
    activeBadges_.erase(std::remove(activeBadges_.begin(), activeBadges_.end(), this), activeBadges_.end());
    listed_ = false;
}

void CosmeticMenuBadge::UpdateVisibility() {
    // Without an open store (a scene started on its own) nothing is new.
    bool shown = Dorvel::SecurePrefs::IsInitialized() && Cosmetics::IsMenuBadgeEnabled();
    if (background) background->SetEnabled(shown);
    if (text) text->gameObject()->SetActive(shown);
}

void CosmeticMenuBadge::RefreshBadges() {
    // A destroyed badge has already left the list.
    for (CosmeticMenuBadge* badge : activeBadges_) badge->UpdateVisibility();
}

}  // namespace Water
