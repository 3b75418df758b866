/*
 * Fills a balloon with pooled drops at start, and on a pop switches off its colliders so that
 * nothing holds the drops, then swells and fades it until the object is deactivated. Pop only
 * changes the state and opens the shell; Update plays the animation over the following frames. A
 * spike starts this by calling Pop on collision.
 */
#include "puzzle/items/Balloon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/pools/PoolIds.h"
#include "foundation/pools/Spawner.h"
#include "puzzle/items/ItemSound.h"
#include "puzzle/items/Record.h"
#include "puzzle/water/Pipe.h"

namespace Water::Items {

void Balloon::Describe(Engine::TypeBuilder& t) {
    t.Field("spriteRenderer", &Balloon::spriteRenderer).Field("sfxPop", &Balloon::sfxPop);
}

void Balloon::Deserialize(const std::string& text) {
    RecordReader reader(text, *this);
    Data fresh;
    fresh.count = reader.Int("count");
    // A count of 250 becomes 100 and -4 becomes 0, each with a data issue noted.
    if (fresh.count < 0 || fresh.count > kMaxCount) {
        int clamped = std::clamp(fresh.count, 0, kMaxCount);
        NoteDataIssue("Balloon count " + std::to_string(fresh.count) + " is outside 0.." +
                      std::to_string(kMaxCount) + "; " + std::to_string(clamped) + " is used");
        fresh.count = clamped;
    }
    data = fresh;
}

std::string Balloon::Serialize() const {
    RecordWriter w;
    w.Add("count", data.count);
    return w.str();
}

void Balloon::Start() {
    if (!spriteRenderer) spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    spawnedDrops_ = 0;
    auto* spawner = Dorvel::Spawner::Instance();
    // Clamped again because data is public and can be set without going through Deserialize.
    const int count = std::clamp(data.count, 0, kMaxCount);
    if (count > 0 && !spawner) {
        Engine::Log::Error("Balloon: no spawner in the scene; the balloon holds no water.");
        return;
    }
    const Engine::Vec2 at = transform()->position();
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* drop = spawner->Spawn(Dorvel::PoolIds::Drop);
        // A failed spawn ends the filling, so spawnedDrops_ can be lower than the recorded count.
        if (!drop) break;
        drop->transform()->SetParent(Pipe::WaterContainer(), true);
        drop->transform()->SetPosition(at);
        if (auto* body = drop->GetComponent<Engine::Rigidbody2D>()) {
            // The body is placed along with the transform, and its velocity is zeroed because a
            // pooled drop may still carry motion from earlier use.
            body->SetPosition(at);
            body->SetVelocity({});
        }
        ++spawnedDrops_;
    }
}

void Balloon::Pop() {
    if (isPopping_) return;
    isPopping_ = true;
    PlayItemSound(sfxPop);
    // The drops were parented to the water container rather than to the balloon, so their own
    // colliders stay on.
    for (auto* c : GetComponentsInChildren<Engine::Collider2D>(true)) c->SetEnabled(false);
}

void Balloon::Update() {
    if (!isPopping_) return;
    const float dt = Engine::Time::deltaTime();
    Engine::Vec2 scale = transform()->localScale();
    transform()->SetLocalScale({scale.x + dt * kGrowPerSecond, scale.y + dt * kGrowPerSecond});
    // Without a picture alpha stays 0 and the balloon goes on the first popping frame. With one
    // that starts at alpha 1, the fade lasts about a third of a second.
    float alpha = 0;
    if (spriteRenderer) {
        spriteRenderer->color.a -= kFadePerSecond * dt;
        alpha = spriteRenderer->color.a;
    }
    if (alpha <= 0) gameObject()->SetActive(false);
}

void Spike::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (!collision.collider) return;
    Engine::GameObject* other = collision.collider->gameObject();
    if (!other) return;
    if (auto* balloon = other->GetComponent<Balloon>()) balloon->Pop();
}

}  // namespace Water::Items
