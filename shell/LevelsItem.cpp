/*
 * Drives one tile of a level grid: star count, lock state and preview are pushed into widgets that
 * may each be unset, and a press of the button becomes a call of onClick with the tile's level.
 * The lock is not stored separately but read back from the panel's own active state, so the last
 * SetUnlocked decides what a later press does.
 */
#include "shell/LevelsItem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/ui/PopupAlert.h"

namespace Water {

using Dorvel::Localization;

void LevelsItem::Describe(Engine::TypeBuilder& t) {
    t.Field("previewImage", &LevelsItem::previewImage)
        .Field("starImages", &LevelsItem::starImages)
        .Field("checkImage", &LevelsItem::checkImage)
        .Field("levelText", &LevelsItem::levelText)
        .Field("panelLocked", &LevelsItem::panelLocked)
        .Field("starActive", &LevelsItem::starActive)
        .Field("starInactive", &LevelsItem::starInactive)
        .Field("button", &LevelsItem::button);
}

void LevelsItem::Awake() {
    if (button) button->onClick.AddListener(this, [this] { OnClick(); });
}

// Set level before this call, since the number text is written here too. With stars = 2 and three
// images, indexes 0 and 1 get starActive and index 2 gets starInactive.
void LevelsItem::SetStar(int stars) {
    for (std::size_t i = 0; i < starImages.size(); ++i)
        if (starImages[i]) starImages[i]->SetSpritePath(static_cast<int>(i) < stars ? starActive : starInactive);
    if (checkImage) checkImage->SetActive(stars > 0);
    if (levelText) levelText->SetText(std::to_string(level));
}

void LevelsItem::SetUnlocked(bool unlocked) {
    if (panelLocked) panelLocked->SetActive(!unlocked);
}

void LevelsItem::SetPreview(std::shared_ptr<Engine::Texture> preview) {
    // The sprite holds the only reference to a texture made from a saved file, so it goes with the tile.
    if (previewImage && preview) previewImage->SetSprite(Engine::Sprite::Create(std::move(preview)));
}

void LevelsItem::OnClick() {
    // Without a lock panel the tile counts as unlocked.
    if (panelLocked && panelLocked->activeSelf()) {
        if (PopupAlert* box = PopupAlert::Create(Localization::GetText("locked"), Localization::GetText("locked_description"))) {
            box->AddAction(Localization::GetText("ok"), [] {});
            box->Show();
        }
        return;
    }
    // No handler until the tile's preview and state have arrived.
    if (onClick) onClick(level);
}

}  // namespace Water
