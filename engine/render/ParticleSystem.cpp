/*
 * Emits small textured quads and moves them in short slices of time. Awake seeds the generator and
 * OnEnable may then restart the effect, so Awake has to run first. Update passes the frame time to
 * Simulate, which calls Step; Step emits from bursts and from the rate, then ages and moves the
 * particles. Draw and bounds read the same list without changing it. Positions are in world or
 * local space depending on worldSpace, so emission, gravity and drawing must agree on that flag.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {

// A pair is taken in the order given; a reversed one still works, as Range interpolates from the
// first value to the second.
void from_json(const Json& j, MinMax& v) {
    if (j.is_number()) v = MinMax(j.get<float>());
    else if (j.is_array() && j.size() == 2) v = MinMax(j[0].get<float>(), j[1].get<float>());
    else throw Json::type_error::create(302, "a number or [min, max] is expected", &j);
}

// Missing keys fall back to the struct's defaults, which are repeated here and must be kept in
// step.
void from_json(const Json& j, ParticleBurst& b) {
    b.time = j.value("time", 0.0f);
    b.count = j.value("count", 10);
}

void ParticleSystem::Awake() {
    std::uint64_t seed = randomSeed;
    if (seed == 0) {
        std::uint64_t runSeed = Runtime::Current() ? Runtime::Current()->options().seed : 1;
        // The creation order separates systems within one run, while the run's seed lets the whole
        // run repeat.
        seed = runSeed * 0x9E3779B97F4A7C15ull ^ (creationOrder() + 0x632BE59BD9B4E019ull);
    }
    // Xorshift cannot leave a zero state, so a zero here would make each number zero.
    rng_ = seed ? seed : 0x853C49E6748FEA9Bull;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Restart();
}

float ParticleSystem::Random01() {
    // xorshift64*: small, fast and the same on every machine.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    std::uint64_t r = rng_ * 0x2545F4914F6CDD1Dull;
    // Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and cannot
    // round up to 1.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

// Resumes where Stop left the clock, or starts the cycle over if it had finished. Live particles
// are left alone.
void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    if (time_ >= duration) time_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitAccumulator_ = 0;
    if (clear) Clear();
}

void ParticleSystem::Restart() {
    particles_.clear();
    time_ = 0;
    emitAccumulator_ = 0;
    // Cleared so that Play does not return early.
    playing_ = false;
    Play();
    // Bursts at time 0 fire at once, as the effect starts.
    for (const auto& b : bursts)
        if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Emit(int count) {
    // Works whether or not the system is playing; a negative count emits nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(0, maxParticles); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Particle p;
    Vec2 local;
    // This number is drawn for the circle too, where the angle is replaced below. The count and
    // order of draws decide what a given seed produces, so reordering them changes existing
    // effects.
    float angle = direction + (Random01() - 0.5f) * spread;
    switch (emitShape) {
        case EmitShape::Point: break;
        case EmitShape::Circle: {
            // The square root spreads particles evenly by area: half of them land beyond 0.71 of
            // the radius. Without it they would crowd the centre.
            float a = Random01() * 2 * kPi, r = std::sqrt(Random01()) * shapeRadius;
            local = {std::cos(a) * r, std::sin(a) * r};
            angle = a * kRadToDeg;
            break;
        }
        case EmitShape::Box:
            local = {(Random01() - 0.5f) * shapeSize.x, (Random01() - 0.5f) * shapeSize.y};
            break;
    }
    local = local.scaled(shapeScale);
    Vec2 dir = Vec2::Rotate({1, 0}, angle);
    float speed = Range(startSpeed);
    if (worldSpace && transform()) {
        p.position = transform()->TransformPoint(local);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = local;
        p.velocity = dir * speed;
    }
    // Kept above zero because Draw divides the age by it.
    p.lifetime = std::max(1e-3f, Range(startLifetime));
    p.size = std::max(0.0f, Range(startSize));
    p.rotation = Range(startRotation);
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) return;
    constexpr float kStep = 1.0f / 30.0f;
    int guard = 0;
    while (dt > 0 && guard++ < 10000) {
        // 0.05 seconds becomes one step of 0.033 and one of 0.017. After 10000 steps, about 333
        // seconds, the rest is dropped.
        float h = std::min(dt, kStep);
        Step(h);
        dt -= h;
    }
}

void ParticleSystem::Step(float dt) {
    if (playing_ && duration > 0) {
        float before = time_;
        time_ += dt;
        // The window leaves out its start and includes its end, so a burst on the border of two
        // steps fires once. Time 0 falls outside it, which is why Restart and the wrap below fire
        // that burst.
        for (const auto& b : bursts)
            if (b.time > before && b.time <= time_) Emit(b.count);
        emitAccumulator_ += std::max(0.0f, rateOverTime * rateMultiplier) * dt;
        // The fraction is carried over: 50 per second at 1/30 second gives 1.67, so one is emitted
        // and 0.67 waits; the next step has 2.33 and emits two.
        int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(n);
        Emit(n);
        if (time_ >= duration) {
            if (looping) {
                // Time past the end belongs to the next cycle: 5.013 of 5 seconds wraps to 0.013,
                // and the bursts in that stretch fire now.
                time_ -= duration;
                for (const auto& b : bursts)
                    if (b.time <= time_) Emit(b.count);
            } else {
                time_ = duration;
                playing_ = false;
            }
        }
    }
    Vec2 g = Vec2{0, -9.81f} * gravityModifier;
    // Local particles need gravity in local space, so that they still fall down the world when the
    // object is turned.
    if (!worldSpace && transform()) g = transform()->InverseTransformDirection(g);
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        // Survivors are packed to the front in their old order. w cannot pass i, so no unread
        // particle is overwritten.
        particles_[w++] = p;
    }
    particles_.resize(w);
}

void ParticleSystem::Draw(RenderContext& context) {
    if (particles_.empty()) return;
    std::shared_ptr<Texture> tex = sprite ? sprite->texture() : Texture::SoftDisc();
    Rect uv{0, 0, 1, 1};
    if (sprite) {
        const Rect& r = sprite->rect();
        uv = {r.x / tex->width(), r.y / tex->height(), r.width / tex->width(), r.height / tex->height()};
    }
    const Affine2 m = worldSpace ? Affine2{} : transform()->localToWorld();
    const bool hasOverLife = !colorOverLifetime.colorKeys().empty() || !colorOverLifetime.alphaKeys().empty();
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(particles_.size() * 4);
    indices_.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        float life = p.age / p.lifetime;
        float half = p.size * Mathf::Lerp(1.0f, endSizeMultiplier, life) * 0.5f;
        if (half <= 0) continue;
        Color c = hasOverLife ? p.color * colorOverLifetime.Evaluate(life) : p.color;
        if (c.a <= 0) continue;
        // Only the centre is transformed, so the object's scale and rotation do not resize or turn
        // the quads.
        Vec2 center = m.apply(p.position);
        Vec2 ax = Vec2::Rotate({half, 0}, p.rotation), ay = Vec2::Perpendicular(ax);
        int base = static_cast<int>(vertices_.size());
        vertices_.push_back({center - ax - ay, c, {uv.x, uv.y}});
        vertices_.push_back({center + ax - ay, c, {uv.x + uv.width, uv.y}});
        vertices_.push_back({center + ax + ay, c, {uv.x + uv.width, uv.y + uv.height}});
        vertices_.push_back({center - ax + ay, c, {uv.x, uv.y + uv.height}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    BlendMode previous = context.blendMode();
    context.SetBlendMode(additive ? BlendMode::Additive : BlendMode::Alpha);
    context.DrawGeometry(tex.get(), vertices_, indices_);
    context.SetBlendMode(previous);
}

Rect ParticleSystem::bounds() const {
    if (particles_.empty()) return {};
    const Affine2 m = worldSpace ? Affine2{} : transform()->localToWorld();
    Vec2 lo = m.apply(particles_[0].position), hi = lo;
    float reach = 0;
    for (const Particle& p : particles_) {
        Vec2 w = m.apply(p.position);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        // A corner lies at most 0.71 of the size from the centre, so the full size covers any
        // rotation.
        reach = std::max(reach, p.size * std::max(1.0f, endSizeMultiplier));
    }
    return {lo.x - reach, lo.y - reach, hi.x - lo.x + 2 * reach, hi.y - lo.y + 2 * reach};
}

void ParticleSystem::Describe(TypeBuilder& t) {
    Renderer::Describe(t);
    t.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("rateMultiplier", &ParticleSystem::rateMultiplier)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeSize", &ParticleSystem::shapeSize)
        .Field("shapeScale", &ParticleSystem::shapeScale)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("endSizeMultiplier", &ParticleSystem::endSizeMultiplier)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("additive", &ParticleSystem::additive)
        .Custom<ParticleSystem>("emitShape",
                                [](ParticleSystem& p, const Json& j, FieldContext&) {
                                    std::string s = j.get<std::string>();
                                    if (s == "Point") p.emitShape = EmitShape::Point;
                                    else if (s == "Circle") p.emitShape = EmitShape::Circle;
                                    else if (s == "Box") p.emitShape = EmitShape::Box;
                                    else throw std::invalid_argument("emitShape is Point, Circle or Box, not " + s);
                                })
        .Custom<ParticleSystem>("sprite", [](ParticleSystem& p, const Json& j, FieldContext&) {
            std::string path = j.get<std::string>();
            // An empty path clears the sprite, and Draw then uses the soft disc.
            p.sprite = path.empty() ? nullptr : Sprite::Load(path);
        });
}

}  // namespace Engine
