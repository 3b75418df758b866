/*
 * Picks a picture by a tunable index and puts it on an image, repeating the choice on each enable
 * so that a changed setting shows then.
 */
#include "rewards/gacha/GachaWheelAlternative.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "rewards/common/RewardServices.h"

namespace Water::Rewards {

void GachaWheelAlternative::Describe(Engine::TypeBuilder& t) {
    t.Field("image", &GachaWheelAlternative::image).Field("wheels", &GachaWheelAlternative::wheels);
}

void GachaWheelAlternative::Start() { Apply(); }
void GachaWheelAlternative::OnEnable() { Apply(); }

void GachaWheelAlternative::Apply() {
    if (!image) image = GetComponent<Engine::UI::Image>();
    // Without a store the image keeps its current picture until a later enable.
    if (!image || wheels.empty() || !RewardServices::HasStore()) return;
    const int type = RewardServices::Tunable("free_prize", "prize_type", 0);
    const bool valid = type >= 0 && static_cast<std::size_t>(type) < wheels.size();
    image->SetSpritePath(wheels[valid ? static_cast<std::size_t>(type) : 0]);
}

}  // namespace Water::Rewards
