/*
 * Emits pooled water drops on a timer. Start seeds the random streams, sets the direction and
 * copies data.waterCount into waterCount, the running count that Update lowers. Deserialize
 * replaces only data, so after Start a new direction needs UpdatePipeData and a new count has to
 * be copied by hand. Pipes share one static container for their drops, which lets ClearWaters
 * remove them together.
 */
#include "puzzle/water/Pipe.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/pools/Spawner.h"
#include "puzzle/items/Record.h"
#include "puzzle/level/LevelLimits.h"
#include "puzzle/water/WaterDestroyer.h"
#include "puzzle/water/WaterDrop.h"
#include "puzzle/water/WaterFeedback.h"

namespace Water::Items {

void Pipe::Describe(Engine::TypeBuilder& t) {
    t.Field("pipeHorizontal", &Pipe::pipeHorizontal).Field("pipeVertical", &Pipe::pipeVertical);
}

// The reference is weak, so once the container is destroyed the next call makes a new one.
Engine::Transform* Pipe::WaterContainer() {
    if (!waterContainer_) waterContainer_ = Engine::GameObject::Create("Water Container");
    return waterContainer_->transform();
}

void Pipe::ClearWaters() {
    // Read directly, since WaterContainer would create a container just to empty it.
    Engine::GameObject* container = waterContainer_.get();
    if (!container) return;
    Engine::Transform* t = container->transform();
    // Each drop leaves the container when it is returned, so the first child is a new one every time.
    while (t->childCount() > 0) {
        Engine::GameObject* drop = t->GetChild(0)->gameObject();
        // Detaching is what lowers childCount and lets the loop end, and it comes first because
        // ReturnToPool may destroy the drop.
        drop->transform()->SetParent(nullptr, true);
        ReturnToPool(drop);
    }
}

void Pipe::Awake() {
    WaterContainer();
    audioSource = GetComponent<Engine::AudioSource>();
    WaterDrop::ResetRandom();
}

void Pipe::Start() {
    // Every pipe draws its own stream, named by where it stands, so adding a pipe leaves the others alone.
    Engine::Vec2 p = transform()->position();
    // Rounded to thousandths, a pipe at (1.25, -0.5) gets "1250 -500"; pipes at the same rounded
    // spot draw the same numbers.
    std::string where = std::to_string(std::lround(p.x * 1000)) + " " + std::to_string(std::lround(p.y * 1000));
    random_ = Engine::Random::Stream("pipe " + where);
    soundRandom_ = Engine::Random::Stream("pipe sound " + where);
    UpdatePipeData();
    waterCount = data.waterCount;
}

void Pipe::UpdatePipeData() {
    if (pipeHorizontal) pipeHorizontal->SetActive(false);
    if (pipeVertical) pipeVertical->SetActive(false);
    Engine::GameObject* shown = nullptr;
    float pictureRotation = 0;
    switch (data.direction) {
        case Direction::Top: shown = pipeVertical; pictureRotation = 180; directionAngle = 0; break;
        // The horizontal picture fits Right as it is and is turned by 180 for Left. Turning up by
        // 270 degrees counter-clockwise gives (1, 0).
        case Direction::Right: shown = pipeHorizontal; directionAngle = 270; break;
        case Direction::Bottom: shown = pipeVertical; directionAngle = 180; break;
        case Direction::Left: shown = pipeHorizontal; pictureRotation = 180; directionAngle = 90; break;
        default: return;  // an unknown direction shows nothing and keeps the previous angle
    }
    if (shown) {
        shown->SetActive(true);
        shown->transform()->SetLocalRotation(pictureRotation);
    }
    Engine::Vec2 v = Engine::Vec2::Rotate({0, 1}, directionAngle);
    // Snap the round-off of the quarter turns so drops leave exactly along the axis.
    directionVector = {std::round(v.x), std::round(v.y)};
}

void Pipe::Update() {
    if (!isOpened || !(waterCount > 0 || waterCount == -1)) return;
    interval += Engine::Time::deltaTime();
    if (interval >= data.waterInterval) {
        EmitDrop();
        if (waterCount != -1) --waterCount;
        // Subtracting keeps the remainder: with 0.1 between drops and frames of 0.04, the third
        // frame reaches 0.12, emits and carries 0.02. When frames are longer than the interval,
        // the surplus gathers and is worked off at one drop a frame.
        interval -= data.waterInterval;
    }
    soundInterval += Engine::Time::deltaTime();
    if (soundInterval >= 0.25f) {
        if (audioSource && audioSource->clip() && !SfxMuted()) {
            audioSource->SetPitch(soundRandom_.Range(0.8f, 1.2f));
            audioSource->Play();
        }
        // Lowered even when nothing plays, so muted time does not pile up into a run of sounds.
        soundInterval -= 0.25f;
    }
}

void Pipe::EmitDrop() {
    auto* spawner = Dorvel::Spawner::Instance();
    Engine::GameObject* drop = spawner ? spawner->Spawn("drop") : nullptr;
    if (!drop) {
        Engine::Log::Error("Pipe: no \"drop\" pool in this scene; the pipe emits nothing.");
        return;
    }
    float r = data.spawnRadius;
    // The axes are drawn separately, so the drops spread over a square, not a disc.
    Engine::Vec2 offset{random_.Range(-r, r), random_.Range(-r, r)};
    drop->transform()->SetParent(WaterContainer(), true);
    drop->transform()->SetPosition(transform()->position() + offset);
    if (auto* body = drop->GetComponent<Engine::Rigidbody2D>()) {
        body->SetPosition(transform()->position() + offset);
        // A pooled drop may still carry the motion of its last use, so both velocities are
        // overwritten.
        body->SetAngularVelocity(0);
        body->SetVelocity(directionVector * data.velocity);
    }
}

// Reports the configured load from data, not the drops left in waterCount.
int Pipe::DropsHeld() const {
    return data.waterCount < 0 ? LevelLimits::kEndlessPipeDrops : data.waterCount;
}

void Pipe::Deserialize(const std::string& text) {
    RecordReader reader(text, *this);
    Data fresh;
    fresh.direction = static_cast<Direction>(reader.Int("direction"));
    fresh.velocity = reader.Float("velocity");
    fresh.spawnRadius = reader.Float("spawnRadius");
    fresh.waterInterval = reader.Float("waterInterval");
    fresh.waterCount = reader.Int("waterCount");
    // EmitDrop draws from -r to r, so the radius must not be negative: -0.5 becomes 0.5.
    if (fresh.spawnRadius < 0) {
        NoteDataIssue("the spawn radius is negative, taken as its size");
        fresh.spawnRadius = -fresh.spawnRadius;
    }
    if (fresh.waterInterval < 0) {
        NoteDataIssue("the water interval is negative, set to 0");
        fresh.waterInterval = 0;
    }
    // -1 means endless and passes; -3 becomes 0, an empty pipe.
    if (fresh.waterCount < -1) {
        NoteDataIssue("the water count is below -1, set to 0");
        fresh.waterCount = 0;
    }
    if (fresh.waterCount > LevelLimits::kMaxPipeDrops) {
        NoteDataIssue("the water count " + std::to_string(fresh.waterCount) + " is more than a pipe may pour, set to " +
                      std::to_string(LevelLimits::kMaxPipeDrops));
        fresh.waterCount = LevelLimits::kMaxPipeDrops;
    }
    data = fresh;
}

std::string Pipe::Serialize() const {
    RecordWriter w;
    w.Add("direction", static_cast<int>(data.direction))
        .Add("velocity", data.velocity)
        .Add("spawnRadius", data.spawnRadius)
        .Add("waterInterval", data.waterInterval)
        .Add("waterCount", data.waterCount);
    return w.str();
}

}  // namespace Water::Items
