#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Key.h"

namespace Engine::UI {
class Image;
}

namespace Water::Rewards {

// The key slots of the main level screen: one image per slot, collected or empty from the stored
// count; they pop in one after another once the key feature has been met, and a key that reaches
// its slot fills it with a punch and a sound.
class PanelKeys : public Items::KeySlots {
public:
    std::vector<Engine::UI::Image*> keys;  // the slot images, in order
    std::string keyCollected;              // sprite paths
    std::string keyEmpty;
    Engine::AudioClipRef sfxCollected;

    static void Describe(Engine::TypeBuilder& t);
    void Start() override;

    void UpdateUI();
    void PlayIntroAnimation();
    std::optional<Engine::Vec2> SlotScreenPosition(int index) const override;
    void SetKeyCollected(int index, bool collected) override;

private:
    Engine::Task Intro();
};

}  // namespace Water::Rewards
