#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Water {

// The "new skins" mark on a button that opens the skin screen: shown while skins granted since the
// screen was last opened wait behind it. Every badge of the loaded scenes is re-evaluated at once by
// RefreshBadges, which the skin screen and the home screen call when the count may have changed.
class CosmeticMenuBadge : public Engine::Component {
public:
    Engine::UI::Image* background = nullptr;
    Engine::UI::Text* text = nullptr;

    static void Describe(Engine::TypeBuilder& t);
    void Start() override;
    void OnDestroy() override;

    void UpdateVisibility();
    static void RefreshBadges();
    static const std::vector<CosmeticMenuBadge*>& activeBadges() { return activeBadges_; }

private:
    bool listed_ = false;
    static inline std::vector<CosmeticMenuBadge*> activeBadges_;
};

}  // namespace Water
