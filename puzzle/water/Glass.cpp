/*
 * Decides how full a glass is by probing it. Awake collects the trigger circles and loads the
 * faces, Start applies the skin and the resting look, then Update tests the circles against the
 * water layer each frame. The wet circles gathered in statusDict_ drive the excited face, Volume
 * and the smile. ForceSmile sets isSmiling_, which stops the probing until ResetState clears it.
 */
#include "puzzle/water/Glass.h"

#include <algorithm>
#include <cmath>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "foundation/pools/Spawner.h"
#include "puzzle/items/Record.h"
#include "puzzle/water/Pipe.h"
#include "puzzle/water/WaterFeedback.h"

namespace Water::Items {

void Glass::Describe(Engine::TypeBuilder& t) {
    t.Field("glass", &Glass::glass)
        .Field("face", &Glass::face)
        .Field("faceOverrider", &Glass::faceOverrider)
        .Field("particle", &Glass::particle)
        .Field("mouthMarker", &Glass::mouthMarker)
        .Field("faceSad", &Glass::faceSadPath)
        .Field("faceExcited", &Glass::faceExcitedPath)
        .Field("faceJolvy", &Glass::faceJolvyPath)
        .Field("faceEating", &Glass::faceEatingPaths)
        .Field("fxIdle", &Glass::fxIdle)
        .Field("fxJolvy", &Glass::fxJolvy)
        .Field("soundSmile", &Glass::soundSmile)
        .Field("soundMunch", &Glass::soundMunch);
}

void Glass::Awake() {
    rb_ = GetComponent<Engine::Rigidbody2D>();
    if (!glass) glass = GetComponent<Engine::SpriteRenderer>();
    if (!face)
        if (Engine::Transform* f = transform()->Find("Face")) face = f->gameObject()->GetComponent<Engine::SpriteRenderer>();
    if (!particle)
        if (Engine::Transform* p = transform()->Find("Particle")) particle = p->gameObject();
    triggers_.clear();
    for (auto* c : GetComponentsInChildren<Engine::CircleCollider2D>(true))
        if (c->isTrigger()) triggers_.push_back(c);
    waterLayerMask_ = Engine::Layers::Mask({"Water"});
    faceSad_ = faceSadPath.empty() ? nullptr : Engine::Sprite::Load(faceSadPath);
    faceExcited_ = faceExcitedPath.empty() ? nullptr : Engine::Sprite::Load(faceExcitedPath);
    faceJolvy_ = faceJolvyPath.empty() ? nullptr : Engine::Sprite::Load(faceJolvyPath);
    faceEating_.clear();
    for (const auto& p : faceEatingPaths)
        if (auto s = Engine::Sprite::Load(p)) faceEating_.push_back(std::move(s));
}

void Glass::Start() {
    statusDict_.clear();
    if (!data.disableTheme) UpdateTheme();
    ResetState();
}

bool Glass::IsExcited() const { return face && faceExcited_ && face->sprite() == faceExcited_; }

// statusDict_ holds wet circles only, so its size is the wet count: 3 of 12 gives 0.25. After a
// smile Update no longer refreshes it, and the value stays as last probed.
float Glass::Volume() const {
    if (triggers_.empty()) return 0;
    return std::min(static_cast<float>(statusDict_.size()) / static_cast<float>(triggers_.size()), 1.0f);
}

void Glass::Update() {
    if (isSmiling_) return;
    statusDict_.clear();
    auto filter = Engine::QueryFilter2D::SolidOnly(waterLayerMask_);
    for (auto* circle : triggers_) {
        // A disabled circle is not probed but still counts in triggers_, so it keeps Volume below
        // 1 and holds back the automatic smile.
        if (!circle->isActiveAndEnabled()) continue;
        Engine::Transform* t = circle->transform();
        Engine::Vec2 scale = t->lossyScale();
        // The larger axis scales the radius, and the absolute value covers mirrored objects:
        // radius 0.1 at scale (2, -3) probes 0.3.
        float radius = circle->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
        Engine::Vec2 center = t->TransformPoint(circle->offset());
        if (!Engine::Physics2D::OverlapCircleAll(center, radius, filter, 10).empty()) {
            statusDict_[circle] = true;
            if (!data.manualExcited) SetFace(faceExcited_);
        }
    }
    // The empty check matters because 0 >= 0 would make a glass without circles smile. Running
    // after the loop lets the smile replace an excited face set in the same frame.
    if (!data.manualSmile && !triggers_.empty() && statusDict_.size() >= triggers_.size()) ForceSmile();
}

void Glass::SetFace(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (face && sprite) face->SetSprite(sprite);
}

// Does not look at manualSmile, which holds back Update alone. A repeated call restarts the
// particles, sound and haptic pulse, but MakeEffect keeps an effect that is already there.
void Glass::ForceSmile() {
    SetFace(faceJolvy_);
    SpawnParticles();
    MakeEffect(fxJolvy, fxJolvyInstance_);
    isSmiling_ = true;
    PlayEffect(soundSmile);
    HapticPulse(2);
}

void Glass::ForceExcited() {
    SetFace(faceExcited_);
    if (particle) particle->SetActive(false);
}

void Glass::ResetState() {
    SetFace(faceSad_);
    if (particle) particle->SetActive(false);
    // Cleared before ResetEffects, which would otherwise build the smile effect again.
    isSmiling_ = false;
    ResetEffects();
}

void Glass::SpawnParticles() {
    if (!particle) return;
    particle->SetActive(false);
    particle->SetActive(true);
}

void Glass::ResetEffects() {
    if (auto* idle = fxIdleInstance_.get()) Engine::Destroy(idle);
    if (auto* jolvy = fxJolvyInstance_.get()) Engine::Destroy(jolvy);
    // MakeEffect does nothing while its reference is set, so both are emptied here rather than
    // relying on when the destruction takes effect.
    fxIdleInstance_ = nullptr;
    fxJolvyInstance_ = nullptr;
    MakeEffect(fxIdle, fxIdleInstance_);
    if (isSmiling_) MakeEffect(fxJolvy, fxJolvyInstance_);
}

void Glass::MakeEffect(const std::string& path, Engine::WeakRef<Engine::GameObject>& instance) {
    if (path.empty() || instance) return;
    if (Engine::GameObject* fx = Engine::Templates::Instantiate(path, transform())) {
        fx->transform()->SetLocalPosition({0, 0});
        instance = fx;
    }
}

void Glass::UpdateTheme() { EquipGlass(Cosmetics::GetUsedGlass()); }

void Glass::EquipGlass(const CosmeticGlass& skin) {
    // The shown face is recognised by its sprite, so this must be read before the sprites below
    // are replaced.
    bool wasJolvy = face && faceJolvy_ && face->sprite() == faceJolvy_;
    bool wasExcited = IsExcited();
    if (glass) {
        if (auto s = skin.LoadGlassSprite()) glass->SetSprite(s);
        glass->color = skin.color;
    }
    if (auto s = skin.LoadFaceSadSprite()) faceSad_ = s;
    if (auto s = skin.LoadFaceExcitedSprite()) faceExcited_ = s;
    if (auto s = skin.LoadFaceJolvySprite()) faceJolvy_ = s;
    // Unlike the faces above, which keep their old sprite when the skin gives none, the eating
    // frames are replaced outright; with an empty list ForceEating does nothing.
    faceEating_ = skin.LoadFaceEatingSprites();
    SetFace(wasJolvy ? faceJolvy_ : wasExcited ? faceExcited_ : faceSad_);
    ResetEffects();
}

// EatingSequence uses faceOverrider and frame 0 unchecked, so both are required here. SetFace
// still reaches the hidden face, which returns with its latest picture.
void Glass::ForceEating() {
    if (!faceOverrider || faceEating_.empty()) return;
    if (face) face->gameObject()->SetActive(false);
    faceOverrider->gameObject()->SetActive(true);
    HapticPulse(2);
    StartCoroutine(EatingSequence());
}

Engine::Task Glass::EatingSequence() {
    PlayEffect(soundMunch);
    // A skin with a single eating frame shows that frame throughout.
    for (int cycle = 0; cycle < 6; ++cycle) {
        faceOverrider->SetSprite(faceEating_[0]);
        co_await Engine::Wait::For(0.1f);
        // One frame gives index min(1, 0) = 0, two or more give 1. Six cycles of two 0.1 second
        // waits last about 1.2 seconds.
        faceOverrider->SetSprite(faceEating_[std::min<size_t>(1, faceEating_.size() - 1)]);
        co_await Engine::Wait::For(0.1f);
    }
    if (face) face->gameObject()->SetActive(true);
    faceOverrider->gameObject()->SetActive(false);
}

// The drops go under the pipes' container so that Pipe::ClearWaters removes them as well. Nothing
// is marked wet here: Update finds the drops by its own overlap test. A failed spawn ends the
// filling and keeps the drops already placed.
void Glass::FillWithWater() {
    auto* spawner = Dorvel::Spawner::Instance();
    if (!spawner) return;
    for (auto* circle : triggers_) {
        Engine::GameObject* drop = spawner->Spawn("drop");
        if (!drop) return;
        Engine::Vec2 at = circle->transform()->TransformPoint(circle->offset());
        drop->transform()->SetParent(Pipe::WaterContainer(), true);
        drop->transform()->SetPosition(at);
        if (auto* body = drop->GetComponent<Engine::Rigidbody2D>()) {
            body->SetPosition(at);
            body->SetVelocity({0, 0});
        }
    }
}

void Glass::Deserialize(const std::string& text) {
    if (text.empty()) return;  // an empty record keeps the template's values
    RecordReader reader(text, *this);
    Data fresh;
    fresh.manualSmile = reader.Bool("manualSmile");
    fresh.manualExcited = reader.Bool("manualExcited");
    fresh.disableTheme = reader.Bool("disableTheme");
    data = fresh;
}

std::string Glass::Serialize() const {
    RecordWriter w;
    w.Add("manualSmile", data.manualSmile).Add("manualExcited", data.manualExcited).Add("disableTheme", data.disableTheme);
    return w.str();
}

}  // namespace Water::Items
