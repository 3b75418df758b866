#pragma once
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"

namespace Engine {
class Collider2D;
}

namespace Water::Items {

// The slots a collected key flies to: the level screen's key panel implements it.
class KeySlots : public Engine::Component {
public:
    // Screen position (pixels) of the slot image at index (0-based); none when there is no such slot.
    virtual std::optional<Engine::Vec2> SlotScreenPosition(int index) const = 0;
    virtual void SetKeyCollected(int index, bool collected) = 0;
};

// A key to collect in levels above the one where the last key was collected (new home screen only):
// anything touching it counts a key (at most 3 held) and the key flies to its slot in the key panel.
class Key : public Item, public Engine::CollisionHandler2D {
public:
    static constexpr const char* kCollectedKeys = "nm_collected_keys";            // int, keys held 0..3
    static constexpr const char* kCollectedKeysLevel = "nm_collected_keys_level"; // long, level of the last key
    static constexpr const char* kFeatureUnlocked = "nm_key_feature_unlocked";    // bool, a key was shown
    static constexpr int kMaxKeys = 3;
    static constexpr float kFlightSpeed = 20;       // world units per second
    static constexpr float kArrivalDistance = 0.1f; // world units from the slot that count as arrived

    Engine::Collider2D* collider2d = nullptr;  // its trigger (own one when unset)
    Engine::AudioClipRef sfxCollected;         // collect sound

    const char* typeName() const override { return "Key"; }
    static void Describe(Engine::TypeBuilder& t);

    bool isFlying() const { return flying_; }
    // World point the key flies to, once collected.
    Engine::Vec2 flightTarget() const { return target_; }

    void Start() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    void Collect();
    Engine::Task Flight();

    bool collected_ = false;
    bool flying_ = false;
    int slotIndex_ = 0;
    Engine::Vec2 target_;
};

}  // namespace Water::Items
