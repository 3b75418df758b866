#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"

namespace Engine {
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Water {
struct CosmeticGlass;
}

namespace Water::Items {

// The glass to fill. Small trigger circles cover its inside; a circle touched by a water drop is wet.
// Any wet circle makes the face excited; all of them make it smile. `Volume` is the wet fraction.
class Glass : public Item {
public:
    struct Data {
        bool manualSmile = false;    // never smiles by itself; only ForceSmile makes it smile
        bool manualExcited = false;  // wet circles do not switch the face to excited
        bool disableTheme = false;   // the equipped glass skin is not applied; the template's look stays
        bool operator==(const Data&) const = default;
    };

    Data data;
    Engine::SpriteRenderer* glass = nullptr;          // the glass picture (own object; found when unset)
    Engine::SpriteRenderer* face = nullptr;           // child "Face"
    Engine::SpriteRenderer* faceOverrider = nullptr;  // second face picture while eating (template; optional)
    Engine::GameObject* particle = nullptr;           // child "Particle": smile particles
    Engine::GameObject* mouthMarker = nullptr;        // where food enters (template; optional)
    std::string faceSadPath, faceExcitedPath, faceJolvyPath;  // template faces (sprite paths)
    std::vector<std::string> faceEatingPaths;                  // template eating frames (sprite paths)
    std::string fxIdle, fxJolvy;                               // effect template paths; empty = none
    Engine::AudioClipRef soundSmile, soundMunch;               // smile and eating sounds (template)

    const char* typeName() const override { return "Glass"; }
    static void Describe(Engine::TypeBuilder& t);

    bool IsSmiling() const { return isSmiling_; }
    bool IsExcited() const;
    // Wet circles / circles, at most 1; 0 without circles.
    float Volume() const;
    void ForceSmile();
    void ForceExcited();
    void ResetState();
    void ForceEating();
    // One drop at every trigger circle, so the glass starts full.
    void FillWithWater();
    void UpdateTheme();
    void EquipGlass(const CosmeticGlass& skin);
    void SpawnParticles();

    const std::vector<Engine::CircleCollider2D*>& triggers() const { return triggers_; }
    Engine::Rigidbody2D* rb() const { return rb_; }

    void Deserialize(const std::string& text) override;
    std::string Serialize() const override;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetFace(const std::shared_ptr<Engine::Sprite>& sprite);
    void ResetEffects();
    void MakeEffect(const std::string& path, Engine::WeakRef<Engine::GameObject>& instance);
    Engine::Task EatingSequence();

    std::map<const Engine::CircleCollider2D*, bool> statusDict_;
    std::vector<Engine::CircleCollider2D*> triggers_;
    Engine::Rigidbody2D* rb_ = nullptr;
    std::uint32_t waterLayerMask_ = 0;
    bool isSmiling_ = false;
    std::shared_ptr<Engine::Sprite> faceSad_, faceExcited_, faceJolvy_;
    std::vector<std::shared_ptr<Engine::Sprite>> faceEating_;
    Engine::WeakRef<Engine::GameObject> fxIdleInstance_, fxJolvyInstance_;
};

}  // namespace Water::Items
