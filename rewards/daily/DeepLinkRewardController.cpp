/*
 * Drives a popup that previews a skin set and puts it on. Start paints the images from the static
 * ids, Use equips the owned skins and refreshes the home screen through hooks, and both buttons
 * and Escape end in Close. The ids belong to the class, not the instance, so they have to be set
 * before Start reads them.
 */
#include "rewards/daily/DeepLinkRewardController.h"

#include <utility>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/WindowPunch.h"
#include "rewards/common/RewardServices.h"

namespace Water::Rewards {

void DeepLinkRewardController::Describe(Engine::TypeBuilder& t) {
    using C = DeepLinkRewardController;
    t.Field("window", &C::window).Field("glass", &C::glass).Field("face", &C::face).Field("water", &C::water);
    t.Field("pencil", &C::pencil).Field("buttonUse", &C::buttonUse).Field("buttonClose", &C::buttonClose);
}

void DeepLinkRewardController::Awake() {
    SceneSingleton::Awake();
    if (buttonUse) buttonUse->onClick.AddListener(this, [this] { Use(); });
    if (buttonClose) buttonClose->onClick.AddListener(this, [this] { Close(); });
}

void DeepLinkRewardController::Start() {
    Dorvel::PunchWindow(window);
    // An unknown glass id ends the whole preview, so water and pencil also keep their scene look,
    // even when their own ids are known.
    if (!Cosmetics::Find(Cosmetics::Type::Glass, glassId)) return;
    const CosmeticGlass& g = Cosmetics::GetGlass(glassId);
    if (glass) {
        glass->SetSprite(g.LoadGlassSprite());
        glass->SetColor(g.color);
    }
    if (face) {
        face->SetSprite(g.LoadFaceJolvySprite());
        face->SetColor(Engine::Color::White());
    }
    if (water && Cosmetics::Find(Cosmetics::Type::Water, waterId)) water->SetColor(Cosmetics::GetWater(waterId).color);
    if (pencil && Cosmetics::Find(Cosmetics::Type::Pencil, pencilId)) {
        pencil->SetSprite(Cosmetics::GetPencil(pencilId).LoadSprite());
        pencil->SetColor(Engine::Color::White());
    }
}

void DeepLinkRewardController::Use() {
    if (closed_) return;
    if (!waterId.empty() && !glassId.empty() && !pencilId.empty() && !inkId.empty()) {
        // Only owned skins are put on: the class-wide ids are not proof of a grant.
        for (auto [type, id] : {std::pair{Cosmetics::Type::Water, &waterId}, std::pair{Cosmetics::Type::Glass, &glassId},
                                std::pair{Cosmetics::Type::Pencil, &pencilId}, std::pair{Cosmetics::Type::Ink, &inkId}})
            if (Cosmetics::HasItem(type, *id)) Cosmetics::UseItem(type, *id);
        // The hooks may be unset, so each is tested first. They run even when none of the four
        // skins was owned.
        if (RewardServices::updateHomeObjects) RewardServices::updateHomeObjects();
        if (RewardServices::updateHomePromo) RewardServices::updateHomePromo();
    }
    Close();
}

void DeepLinkRewardController::Close() {
    if (closed_) return;
    // Set before the scene is closed, so a second press or Escape while the popup is still up does
    // nothing.
    closed_ = true;
    RewardServices::CloseScene(kSceneName);
}

void DeepLinkRewardController::Update() {
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) Close();
}

void DeepLinkRewardController::OnDestroy() {
    SceneSingleton::OnDestroy();
    // Static strings outlive the component; left filled, they would show this set in a later popup
    // opened without ids.
    waterId.clear();
    glassId.clear();
    pencilId.clear();
    inkId.clear();
}

}  // namespace Water::Rewards
