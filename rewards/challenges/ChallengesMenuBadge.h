#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Water::Rewards {

// The counter on a menu's Challenges button: how many rungs and modes are new.
class ChallengesMenuBadge : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder& t);

    Engine::UI::Image* background = nullptr;
    Engine::UI::Image* background2 = nullptr;
    Engine::UI::Text* text = nullptr;

    // Updates every live badge.
    static void RefreshBadges();
    void UpdateVisibility();

    void Start() override;
    void OnDestroy() override;

private:
    static std::vector<Engine::WeakRef<ChallengesMenuBadge>>& activeBadges();
};

}  // namespace Water::Rewards
