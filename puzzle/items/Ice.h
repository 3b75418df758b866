#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class AudioSource;
class SpriteRenderer;
}  // namespace Engine

namespace Water::Items {

// One pooled piece of ice: tinted with the water colour, it freezes every active drop that touches it.
// The crackle is spaced kSoundSpacing seconds apart across all pieces.
class Ice : public Engine::Component, public Engine::CollisionHandler2D {
public:
    static constexpr float kAlpha = 0.7f;          // opacity of the picture
    static constexpr float kSoundSpacing = 0.1f;   // seconds between two ice sounds, all pieces together

    static inline Engine::Color color{0.36f, 0.66f, 0.96f, 1};  // the water colour; alpha is replaced
    static inline double sfxDelay = -10;                        // game seconds of the last ice sound

    Engine::SpriteRenderer* spriteRenderer = nullptr;
    Engine::AudioSource* audioSource = nullptr;
    std::vector<Engine::AudioClipRef> audioClips;  // one is picked at random per sound

    const char* typeName() const override { return "Ice"; }
    static void Describe(Engine::TypeBuilder& t);
    void OnEnable() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};

}  // namespace Water::Items
