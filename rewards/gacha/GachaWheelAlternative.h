#pragma once
#include <string>
#include <vector>

#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {
class Image;
}

namespace Water::Rewards {

// Shows the wheel picture of the active prize table ("free_prize" "prize_type" indexes `wheels`; an
// index outside the list shows the first), at start and whenever enabled.
class GachaWheelAlternative : public Engine::Component {
public:
    Engine::UI::Image* image = nullptr;  // the wheel's image; empty: the image on this object
    std::vector<std::string> wheels;     // one picture path per prize table

    static void Describe(Engine::TypeBuilder& t);
    void Start() override;
    void OnEnable() override;

private:
    void Apply();
};

}  // namespace Water::Rewards
