/*
 * Fills one chapter tile with the values handed to it and reports a press of its button with the
 * chapter number. It passes on the press of a locked tile too, so the receiver has to check the
 * lock.
 */
#include "shell/LevelsCategoryItem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "puzzle/level/LevelProgress.h"

namespace Water {

void LevelsCategoryItem::Describe(Engine::TypeBuilder& t) {
    t.Field("previewImage", &LevelsCategoryItem::previewImage)
        .Field("levelText", &LevelsCategoryItem::levelText)
        .Field("starText", &LevelsCategoryItem::starText)
        .Field("panelLocked", &LevelsCategoryItem::panelLocked)
        .Field("starNeededText", &LevelsCategoryItem::starNeededText)
        .Field("button", &LevelsCategoryItem::button);
}

void LevelsCategoryItem::Awake() {
    if (button) button->onClick.AddListener(this, [this] { OnClick(); });
}

// A null preview leaves the picture as it was, and widgets that are unset are skipped.
void LevelsCategoryItem::SetContent(int chapterNumber, std::shared_ptr<Engine::Texture> preview, const std::string& title,
                                    const std::string& star, int firstLevel, bool isUnlocked) {
    chapter = chapterNumber;
    startLevel = firstLevel;
    // The sprite holds the only reference to a texture made from a saved file, so it goes with the tile.
    if (previewImage && preview) previewImage->SetSprite(Engine::Sprite::Create(std::move(preview)));
    if (levelText) levelText->SetText(title);
    if (starText) starText->SetText(star);
    if (panelLocked) panelLocked->SetActive(!isUnlocked);
    // Uses the chapter stored at the top of this method, so that assignment has to come first.
    if (starNeededText) starNeededText->SetText(std::to_string(LevelProgress::GetStarsNeededInChapter(chapter)));
}

void LevelsCategoryItem::OnClick() {
    // Empty until the owner of the tile sets it, and calling an empty std::function would throw.
    if (onClick) onClick(chapter);
}

}  // namespace Water
