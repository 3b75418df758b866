/*
 * Draws the key slots in two ways: UpdateUI sets them all from the stored count, while
 * SetKeyCollected changes a single slot on request without reading or writing the store. The intro
 * animates only the scale and leaves the sprites as they are.
 */
#include "rewards/chest/PanelKeys.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "rewards/chest/KeyStore.h"
#include "rewards/common/RewardServices.h"

namespace Water::Rewards {

void PanelKeys::Describe(Engine::TypeBuilder& t) {
    t.Field("keys", &PanelKeys::keys).Field("keyCollected", &PanelKeys::keyCollected).Field("keyEmpty", &PanelKeys::keyEmpty);
    t.Field("sfxCollected", &PanelKeys::sfxCollected);
}

void PanelKeys::Start() { UpdateUI(); }

void PanelKeys::UpdateUI() {
    const int held = KeyStore::CollectedKeys();
    // Slots fill from the left of the list: with 2 keys held, indexes 0 and 1 are collected and
    // the rest empty.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i]) keys[i]->SetSprite(Engine::Sprite::Load(static_cast<int>(i) < held ? keyCollected : keyEmpty));
}

void PanelKeys::PlayIntroAnimation() { StartCoroutine(Intro()); }

Engine::Task PanelKeys::Intro() {
    // Scaling to 0 comes before the feature check, so a locked feature leaves the slots invisible.
    for (Engine::UI::Image* key : keys)
        if (key) key->transform()->SetLocalScale({0, 0});
    if (!KeyStore::IsFeatureUnlocked()) co_return;
    for (Engine::UI::Image* key : keys) {
        if (!key) continue;
        Engine::Tweens::Scale(key->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutBack);
        // Each pop takes 0.3 seconds and the next starts after 0.2, so neighbours overlap.
        co_await Engine::Wait::For(0.2f);
    }
}

std::optional<Engine::Vec2> PanelKeys::SlotScreenPosition(int index) const {
    if (index < 0 || index >= static_cast<int>(keys.size()) || !keys[static_cast<std::size_t>(index)]) return std::nullopt;
    return keys[static_cast<std::size_t>(index)]->transform()->position();
}

void PanelKeys::SetKeyCollected(int index, bool collected) {
    if (index < 0 || index >= static_cast<int>(keys.size())) return;
    Engine::UI::Image* key = keys[static_cast<std::size_t>(index)];
    if (!key) return;
    key->SetSprite(Engine::Sprite::Load(collected ? keyCollected : keyEmpty));
    // Emptying a slot is silent and does not animate.
    if (!collected) return;
    Engine::Tweens::PunchScale(key->transform(), {0.1f, 0.1f}, 0.2f, 10, 1);
    RewardServices::PlaySound(sfxCollected);
}

}  // namespace Water::Rewards
