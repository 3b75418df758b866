#pragma once
#include <initializer_list>

#include "engine/resources/TypeRegistry.h"
#include "foundation/host/ScreenCover.h"
#include "puzzle/level/BaseFlowView.h"

namespace Engine {
class GameObject;
}

namespace Water::Flows::Views {

// A mode screen whose HUD rows (the children of `panelGame` pinned to the top or bottom edge) the level
// camera keeps the play field out of, while the HUD shows.
class CoveredFlowView : public BaseFlowView, public Dorvel::ScreenCover {
public:
    static void Describe(Engine::TypeBuilder& t);

    Engine::GameObject* panelGame = nullptr;  // the in-level HUD

    void OnEnable() override;
    void OnDisable() override;
    Dorvel::ScreenBand CoveredBand() const override;

protected:
    // The rows of panelGame pinned to the top and bottom edges, in screen pixels, none while it is
    // hidden; the widgets in skip do not count. With clearOfBanner the band reaches below the safe area
    // too: the controls stand on the safe area, which ends above the banner band while a banner shows,
    // so that no piece or stroke lies under the banner.
    Dorvel::ScreenBand HudBand(std::initializer_list<const Engine::GameObject*> skip, bool clearOfBanner) const;
};

}  // namespace Water::Flows::Views
