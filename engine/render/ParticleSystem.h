#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

// A value picked uniformly between min and max for each particle. JSON: a number or [min, max].
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}
    constexpr MinMax(float a, float b) : min(a), max(b) {}
};
void from_json(const Json& j, MinMax& v);

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;  // particles emitted at once
};
void from_json(const Json& j, ParticleBurst& b);

enum class EmitShape {
    Point,   // from the origin, towards `direction` ± spread / 2
    Circle,  // from inside a circle of shapeRadius, outward from its centre
    Box,     // from inside a box of shapeSize, towards `direction` ± spread / 2
};

// Small sprites emitted over time or in bursts, moving under gravity, sized and coloured over their life.
// Randomness comes from its own seeded generator, so headless runs repeat exactly.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vec2 position;      // world space, or local when not worldSpace
        Vec2 velocity;      // units per second
        float age = 0;      // seconds
        float lifetime = 1; // seconds
        float size = 1;     // world units, at the start of life
        float rotation = 0; // degrees
        Color color;        // start colour
    };

    // Main
    float duration = 5;                   // seconds of one emission cycle
    bool looping = true;                  // start the cycle again when it ends
    bool playOnAwake = true;              // restart whenever the object becomes active
    MinMax startLifetime{5};              // seconds
    MinMax startSpeed{5};                 // units per second
    MinMax startSize{1};                  // world units
    MinMax startRotation{0};              // degrees
    Color startColor = Color::White();
    float gravityModifier = 0;            // multiples of 9.81 units/s² downward
    bool worldSpace = false;              // particles stay where emitted instead of following the object
    bool useUnscaledTime = false;         // run on real time (keeps going while the game is paused)
    int maxParticles = 1000;              // further emission is dropped
    std::uint32_t randomSeed = 0;         // 0: derived from the run's seed and this component's creation order
    // Emission
    float rateOverTime = 10;              // particles per second while emitting
    float rateMultiplier = 1;             // scales rateOverTime
    std::vector<ParticleBurst> bursts;
    // Shape
    EmitShape emitShape = EmitShape::Point;
    float shapeRadius = 1;                // Circle: local units
    Vec2 shapeSize{1, 1};                 // Box: local units
    Vec2 shapeScale{1, 1};                // stretches the shape
    float direction = 90;                 // degrees, counter-clockwise from +x (90 = up), in local space
    float spread = 0;                     // degrees around direction
    // Over lifetime
    float endSizeMultiplier = 1;          // size at the end of life, relative to the start
    Gradient colorOverLifetime;           // multiplied into the start colour; white when unset
    // Look
    std::shared_ptr<Sprite> sprite;       // null: a soft round dot
    bool additive = false;                // add light instead of covering

    void Play();
    // Stops emitting; live particles finish their lives unless clear is asked for.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Play from the start of the cycle with no particles.
    void Restart();
    void Emit(int count);
    // Advances by dt seconds (split into short steps), the same as that much time passing.
    void Simulate(float dt);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Draw(RenderContext& context) override;
    Rect bounds() const override;

    static void Describe(TypeBuilder& t);

private:
    void Step(float dt);
    void EmitOne();
    float Random01();
    float Range(MinMax r) { return r.min + (r.max - r.min) * Random01(); }

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitAccumulator_ = 0;
    std::uint64_t rng_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Engine
