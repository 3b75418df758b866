#pragma once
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
};

}  // namespace Water::Flows::Views
