#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"

namespace Engine {
class SpriteRenderer;
}

namespace Water::Items {

// A balloon holding water drops inside its own collider shell; popped, the shell opens, the drops
// fall out and the balloon fades away while it swells.
class Balloon : public Item {
public:
    static constexpr int kDefaultCount = 35;  // drops before any record is read
    // More drops than this is a level data fault (clamped): they start at one spot inside a shell that
    // holds about 60 without overlap, and a few hundred there take Box2D far past real time.
    static constexpr int kMaxCount = 100;
    static constexpr float kFadePerSecond = 3;   // alpha lost per second while popping
    static constexpr float kGrowPerSecond = 1;   // scale gained per second on each axis while popping

    struct Data {
        int count = kDefaultCount;  // drops held, 0..kMaxCount
        bool operator==(const Data&) const = default;
    };

    Data data;
    Engine::SpriteRenderer* spriteRenderer = nullptr;  // the balloon picture (own one when unset)
    Engine::AudioClipRef sfxPop;                       // pop sound

    const char* typeName() const override { return "Balloon"; }
    static void Describe(Engine::TypeBuilder& t);

    bool IsPopping() const { return isPopping_; }
    void SetIsPopping(bool popping) { isPopping_ = popping; }
    // Opens the shell once; later calls do nothing.
    void Pop();
    // Drops put into the balloon when it started.
    int spawnedDrops() const { return spawnedDrops_; }

    void Deserialize(const std::string& text) override;
    std::string Serialize() const override;
    int DropsHeld() const override { return data.count; }

    void Start() override;
    void Update() override;

private:
    bool isPopping_ = false;
    int spawnedDrops_ = 0;
};

// Pops a balloon whose own object touches it.
class Spike : public Item, public Engine::CollisionHandler2D {
public:
    const char* typeName() const override { return "Spike"; }
    static void Describe(Engine::TypeBuilder&) {}
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};

}  // namespace Water::Items
