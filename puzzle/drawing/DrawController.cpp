/*
 * Turns pointer input into physics lines. StartStroke takes a pooled line, AddNewLinePoint tests
 * each new segment and extends a shared preview plus a disabled collider, and EndStroke hands the
 * points to the line, switches on its body and starts the level's simulation. Hints touched on the
 * way are gathered, and those still alive replace the stroke through BuildHintLine. Lines and
 * hints are held by weak references, so each is checked before use. UpdatePencil has to run after
 * the chosen ink changes, since strokes take their look from the values it stores.
 */
#include "puzzle/drawing/DrawController.h"

#include <algorithm>
#include <cmath>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "engine/ui/UiSystem.h"
#include "foundation/pools/Spawner.h"
#include "foundation/remote/RemoteVars.h"
#include "puzzle/drawing/Hint.h"
#include "puzzle/drawing/HintPaths.h"
#include "puzzle/drawing/ShineController.h"
#include "puzzle/drawing/Line.h"
#include "puzzle/drawing/Pencil.h"
#include "puzzle/drawing/RainbowController.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/water/WaterDestroyer.h"
#include "puzzle/water/WaterFeedback.h"

namespace Water {

using Engine::Vec2;

void DrawController::Describe(Engine::TypeBuilder& t) {
    t.Field("lineRenderer", &DrawController::lineRenderer)
        .Field("invalidLineRenderer", &DrawController::invalidLineRenderer)
        .Field("hintTemplate", &DrawController::hintTemplate)
        .Field("pencil", &DrawController::pencil)
        .Field("pencilAudioSource", &DrawController::pencilAudioSource)
        .Field("inkRainbowGradient", &DrawController::inkRainbowGradient)
        .Field("rainbow", &DrawController::rainbow);
}

void DrawController::Awake() {
    SceneSingleton<DrawController>::Awake();
    linePoints_.reserve(kMaxLinePoints);
    drawRaycastHit_.reserve(10);
    hintsToBeSpawned_.reserve(5);
    // Segments are tested against both layers, while the press test in UpdateDrawings uses Default
    // alone. An object on Ignore Raycast therefore does not stop a stroke from starting, but it
    // does count once a segment is tested.
    addLineMask_ = Engine::Layers::Mask({"Default", "Ignore Raycast"});
    if (!rainbow) rainbow = GetComponent<RainbowController>();
}

void DrawController::Start() {
    if (lineRenderer) lineRenderer->SetSortingLayerName("Line");
    if (invalidLineRenderer) invalidLineRenderer->SetSortingLayerName("Line");
    if (pencil) {
        // The pencil stays active and is hidden through its alpha, which is what the fades and the
        // tutorial work on.
        pencil->gameObject()->SetActive(true);
        pencil->SetAlpha(0);
    }
    if (pencilAudioSource) {
        // The sound loops from the start at zero volume; drawing only raises and lowers the volume
        // and does not restart the clip.
        pencilAudioSource->SetLoop(true);
        pencilAudioSource->SetVolume(0);
        pencilAudioSource->Play();
    }
    UpdatePencil();
}

void DrawController::Update() {
    UpdateDrawings(false);
    UpdatePencilVolume();
}

void DrawController::UpdatePencilVolume() {
    if (!pencilAudioSource) return;
    // Muting affects the source alone. pencilVolume_ keeps easing underneath, so unmuting picks up
    // at the level that fits the moment.
    pencilAudioSource->SetVolume(SfxMuted() ? 0.0f : pencilVolume_);
}

void DrawController::OnDestroy() {
    ClearLines();
    onDrawBegin.RemoveAllListeners();
    onDrawEnded.RemoveAllListeners();
    SceneSingleton<DrawController>::OnDestroy();
}

bool DrawController::NewMenuActive() {
    // The registration test comes first, so the value is not asked for under an unknown name.
    return Dorvel::RemoteVars::IsRegistered("HomeScreen") && Dorvel::RemoteVars::Get<std::int32_t>("HomeScreen") == 1;
}

void DrawController::SetDrawMode(DrawMode mode) {
    drawMode_ = mode;
    if (mode == DrawMode::Disabled && pencil && NewMenuActive()) {
        pencil->StopTweens();
        pencil->SetAlpha(0);
    }
}

// Reads isInkRainbow_, so that flag must be up to date before the call. A plain gradient of one
// colour at full alpha is set first, and a rainbow ink then replaces it.
void DrawController::SetInkColor(Engine::Color color) {
    inkColor_ = color;
    if (lineRenderer) {
        Engine::Gradient g;
        g.SetKeys({{color, 1}}, {{1, 1}});
        lineRenderer->SetColorGradient(g);
    }
    // The refused preview keeps the warning colour the scene gave it: in the ink's colour it read as
    // part of the stroke (or vanished with a light ink), and the player never saw why the stroke ended.
    if (isInkRainbow_ && lineRenderer) lineRenderer->SetColorGradient(inkRainbowGradient);
    if (rainbow) {
        if (isInkRainbow_) rainbow->Init();
        else rainbow->Disable();
    }
}

void DrawController::UpdatePencil() {
    const CosmeticInk& ink = Cosmetics::GetUsedInk();
    // Both flags are stored before SetInkColor, which chooses between the plain and the rainbow
    // gradient by them.
    isInkShining_ = ink.isShining;
    isInkRainbow_ = ink.isRainbow;
    SetInkColor(ink.color);
    if (pencil && pencil->sprite)
        if (auto s = Cosmetics::GetUsedPencil().LoadSprite()) pencil->sprite->SetSprite(s);
}

// A replayed pointer names its world point: taken as it is, the stroke lands where it was drawn
// whatever the camera shows (a pixel round trip moves it by a hair that the physics may magnify).
Vec2 DrawController::PointerWorldPosition() {
    if (auto world = Engine::Input::pointerWorld()) return *world;
    return WorldPoint(Engine::Input::mousePosition());
}

Vec2 DrawController::WorldPoint(Vec2 screen) {
    Engine::Camera* camera = Engine::Camera::main();
    return camera ? camera->ScreenToWorldPoint(screen) : Vec2{};
}

float DrawController::PreviewWidth() const {
    // The preview's real width also sets the thickness of the colliders, so the body matches what
    // is seen; 0.1 stands in when there is no preview.
    return lineRenderer ? lineRenderer->startWidth * lineRenderer->widthMultiplier : 0.1f;
}

// One frame of drawing, in a fixed order: begin a stroke, take a sample, then end it. Because
// ending comes last, the point of release still belongs to the line. forceEnd closes the stroke
// without waiting for a release.
void DrawController::UpdateDrawings(bool forceEnd) {
    if (drawMode_ == DrawMode::Disabled) {
        // Each call covers a third of the way to silence: 1 becomes 0.67, then about 0.45, then
        // 0.30.
        pencilVolume_ += (0 - pencilVolume_) * 0.33f;
        if (NewMenuActive()) {
            if (pencil) pencil->SetAlpha(0);
            UpdateTutorial();
        }
        return;
    }
    UpdateTutorial();
    Vec2 p = PointerWorldPosition();
    isDrawing_ = false;
    float targetVolume = 0;
    if (Engine::Input::GetMouseButton(0)) {
        // The zero-length ray asks whether anything covers this very point. The button being held
        // is enough, so a press that began over the interface or an obstacle starts its stroke
        // once the pointer reaches free space.
        if (!Engine::UI::EventSystem::IsPointerOverGameObject() && !currentLine_ &&
            !Engine::Physics2D::Raycast(p, {0, 0}, 0, Engine::Layers::Mask({"Default"})))
            StartStroke(p);
        if (pencil) {
            if (Engine::Input::GetMouseButtonDown(0)) {
                // A fade or tutorial move still under way would fight with the pointer over the
                // pencil's alpha and position.
                pencil->StopTweens();
                pencil->SetAlpha(1);
            }
            pencil->transform()->SetPosition(p);
            // The speed reaches its cap of 4 at 0.08 units of movement since the last frame (50 *
            // 0.08).
            pencil->speed = std::min(50 * Vec2::Distance(p, lastPosition_), 4.0f);
            targetVolume = pencil->alpha() > 0 ? 1.0f : 0.0f;
        }
        lastPosition_ = p;
        isDrawing_ = true;
    } else if (pencil) {
        pencil->speed = 0;
    }
    pencilVolume_ += (targetVolume - pencilVolume_) * 0.33f;

    // A stroke ends where the pointer was lifted: moves later in the same frame (or the press of
    // the next stroke) belong to no stroke of this one.
    bool released = Engine::Input::GetMouseButtonUp(0);
    const auto releasedWorld = Engine::Input::mouseReleaseWorld(0);
    // While the button is held the sample is the pointer itself; on release it is the recorded
    // world point, or failing that the release pixel turned into world space.
    Vec2 sample = !released ? p : releasedWorld ? *releasedWorld : WorldPoint(Engine::Input::mouseReleasePosition(0));
    if (currentLine_ && Vec2::Distance(sample, lastValidPosition_) > LineSegmentLength) {
        AddNewLinePoint(sample);
        // Moves on even if the segment was refused, so it only spaces the samples out. The next
        // segment starts from the last point the preview accepted, and the stroke can go on once a
        // straight path from there is clear.
        lastValidPosition_ = sample;
        boundsMin_ = {std::min(boundsMin_.x, sample.x), std::min(boundsMin_.y, sample.y)};
        boundsMax_ = {std::max(boundsMax_.x, sample.x), std::max(boundsMax_.y, sample.y)};
    }
    if (released || forceEnd) {
        if (currentLine_) EndStroke();
        if (pencil) {
            pencil->StopTweens();
            pencil->FadeTo(0, 0.25f);
        }
    }
}

void DrawController::StartStroke(Vec2 p) {
    auto* spawner = Dorvel::Spawner::Instance();
    Engine::GameObject* go = spawner ? spawner->Spawn("line") : nullptr;
    Line* line = go ? go->GetComponent<Line>() : nullptr;
    if (!line) {
        Engine::Log::Error("DrawController: no \"line\" pool in this scene; nothing can be drawn.");
        // An object without a Line goes back to its pool, or it would stay active in the scene
        // unused.
        if (go) ReturnToPool(go);
        return;
    }
    boundsMin_ = boundsMax_ = p;
    line->Init(isInkRainbow_);
    // The body must not fall or be pushed while the stroke is still growing; FinishBody switches
    // it on.
    if (line->rb) line->rb->SetSimulated(false);
    line->SetInkColor(inkColor_);
    if (isInkRainbow_ && line->lineRenderer) line->lineRenderer->SetColorGradient(inkRainbowGradient);
    lines_.push_back(line);
    // Must be set before AddNewLinePoint, which does nothing without a current line.
    currentLine_ = line;
    currentLength_ = 0;
    // The preview is seeded with the first point, so the call below measures a distance of zero
    // and adds a square collider there. A tap without movement thus still gives a body.
    if (lineRenderer) lineRenderer->SetPositions({p});
    AddNewLinePoint(p);
    lastPosition_ = lastValidPosition_ = p;
    onDrawBegin.Invoke();
}

void DrawController::AddNewLinePoint(Vec2 p) {
    Line* line = currentLine_.get();
    if (!line || !lineRenderer) return;
    Vec2 last = lineRenderer->positionCount() > 0 ? lineRenderer->GetPosition(lineRenderer->positionCount() - 1) : p;
    Vec2 d = p - last;
    float dist = d.length();
    // Points that nearly coincide get a zero direction, which avoids dividing by zero and leaves a
    // test of the point alone.
    Vec2 dir = dist > 0.00001f ? d / dist : Vec2{};
    drawRaycastHit_ = Engine::Physics2D::RaycastAll(
        last, dir, dist, Engine::QueryFilter2D(addLineMask_, Engine::QueryFilter2D::Triggers::Include), 10);
    // Hits can turn this to false but not back. Hints leave it unchanged, so a stroke may pass
    // through them.
    bool valid = drawMode_ == DrawMode::Enabled;
    // Every hit is examined, so hints touched by a refused segment are still recorded.
    for (const auto& hit : drawRaycastHit_) {
        if (!hit.collider) continue;
        Engine::GameObject* other = hit.collider->gameObject();
        if (other->CompareTag("Hint")) {
            // A hint taken away this frame still has its box until the frame ends: it is no hint to become.
            if (auto* hint = other->GetComponent<Water::Hint>(); hint && !hint->isDestroyed()) {
                bool listed = std::any_of(hintsToBeSpawned_.begin(), hintsToBeSpawned_.end(),
                                          [&](const Engine::WeakRef<Water::Hint>& h) { return h.get() == hint; });
                if (!listed) hintsToBeSpawned_.push_back(hint);
            }
        } else {
            valid = false;
        }
    }
    if (!valid) {
        // The refused segment is shown on its own. The preview and its last point stay as they
        // were, so the next sample is tried from the same place.
        if (invalidLineRenderer) invalidLineRenderer->SetPositions({last, p});
        return;
    }
    if (invalidLineRenderer) invalidLineRenderer->SetPositionCount(0);
    // The first point is tested against itself (the preview already holds it).
    if (dist > 0) {
        lineRenderer->SetPositionCount(lineRenderer->positionCount() + 1);
        lineRenderer->SetPosition(lineRenderer->positionCount() - 1, p);
    }
    // On failure the length and ink are left uncounted, as no collider was added for them.
    if (!AddSegmentCollider(line, last, p)) return;
    // The new collider is the last in the list. It stays off until EndStroke, since the next
    // segment's ray starts at its end and could hit it.
    line->colliders.back()->SetEnabled(false);
    // currentLength_ is for this line and sets its mass; inkUsed_ runs on across strokes. A
    // segment from (0,0) to (3,4) adds 5 to both.
    currentLength_ += dist;
    inkUsed_ += dist;
}

// Gives the finished line its final look. A line without a rainbow component has the gradient
// alone for a rainbow ink; one that has the component takes over the controller's keys, or has it
// disabled for a plain ink.
void DrawController::ColorFinishedLine(Line* line) {
    if (isInkRainbow_ && line->lineRenderer) line->lineRenderer->SetColorGradient(inkRainbowGradient);
    if (!line->rainbow) {
        if (!isInkRainbow_) line->SetInkColor(inkColor_);
        return;
    }
    if (isInkRainbow_ && rainbow && rainbow->keys()) {
        line->rainbow->CopyFromOther(*rainbow);
        line->rainbow->Init();
    } else if (!isInkRainbow_) {
        // A pooled line may have been a rainbow in an earlier use, so the effect is switched off
        // before the plain colour is set.
        line->rainbow->Disable();
        line->SetInkColor(inkColor_);
    }
}

bool DrawController::AddSegmentCollider(Line* line, Vec2 a, Vec2 b) {
    auto* spawner = Dorvel::Spawner::Instance();
    Engine::GameObject* go = spawner ? spawner->Spawn("collider") : nullptr;
    auto* box = go ? go->GetComponent<Engine::BoxCollider2D>() : nullptr;
    if (!box) {
        if (go) ReturnToPool(go);
        Engine::Log::Error("DrawController: no \"collider\" pool in this scene; the line has no body.");
        return false;
    }
    float w = PreviewWidth();
    // From (0,0) to (3,4) the box is centred at (1.5,2), turned by about 53 degrees and 5 long.
    // Both points are in the line's local space.
    Vec2 d = b - a;
    go->transform()->SetParent(line->transform(), false);
    go->transform()->SetLocalPosition((a + b) * 0.5f);
    go->transform()->SetLocalRotation(std::atan2(d.y, d.x) * Engine::kRadToDeg);
    go->transform()->SetLocalScale({1, 1});
    // The length is at least the width, so a single point gives a square of side w and not a box
    // without area.
    box->SetSize({std::max(d.length(), w), w});
    line->colliders.push_back(box);
    // A shining ink sparkles along every segment.
    if (isInkShining_)
        if (auto* shines = ShineController::Instance()) shines->Spawn(go->transform());
    return true;
}

void DrawController::FinishBody(Line* line, float length) {
    if (!line->rb) return;
    // Automatic mass is turned off first so that the value set next holds. Half the length is used
    // within limits: 3 gives 1.5, 8 or more gives 4, and a lone dot gives 0.001 so the mass stays
    // positive.
    line->rb->SetUseAutoMass(false);
    line->rb->SetMass(std::clamp(0.5f * length, 0.001f, 4.0f));
    // Comes last; both callers have enabled the colliders by now, so the body starts with its
    // whole shape.
    line->rb->SetSimulated(true);
}

void DrawController::EndStroke() {
    Line* line = currentLine_.get();
    if (!line) return;
    // Hints cleared while the stroke was drawn are gone: the drawn line stays rather than give way to nothing.
    std::erase_if(hintsToBeSpawned_, [](const Engine::WeakRef<Water::Hint>& h) { return !h; });
    if (hintsToBeSpawned_.empty()) {
        // The line is placed at the middle of its bounds and its points become relative to that.
        // Bounds (1,1) to (5,3) give (3,2), and the point (1,1) is stored as (-2,-1).
        Vec2 c = (boundsMin_ + boundsMax_) * 0.5f;
        line->transform()->SetPosition(c);
        // Transform and body get the same position, so the simulation does not start from an old
        // one.
        if (line->rb) line->rb->SetPosition(c);
        linePoints_.clear();
        // Without a preview this refers to the list just cleared, so the loop below copies
        // nothing.
        const auto& preview = lineRenderer ? lineRenderer->positions() : linePoints_;
        size_t n = std::min<size_t>(preview.size(), kMaxLinePoints);
        for (size_t i = 0; i < n; ++i) linePoints_.push_back(preview[i] - c);
        if (line->lineRenderer) line->lineRenderer->SetPositions(linePoints_);
        // The parent moved by c; moving every collider back by c keeps the shape where it was drawn.
        for (auto* box : line->colliders) {
            box->transform()->SetLocalPosition(box->transform()->localPosition() - c);
            box->SetEnabled(true);
        }
        FinishBody(line, currentLength_);
        ColorFinishedLine(line);
    } else {
        // The drawn line gives way to the hints it crossed; the ink it cost stays counted.
        line->ClearColliders();
        // References to lines that no longer exist are dropped in the same pass.
        std::erase_if(lines_, [&](const Engine::WeakRef<Line>& l) { return l.get() == line || !l; });
        ReturnToPool(line->gameObject());
        // The list is emptied before the hints are built and destroyed, so none is carried over
        // into the next stroke.
        auto crossed = hintsToBeSpawned_;
        hintsToBeSpawned_.clear();
        for (auto& ref : crossed)
            if (Water::Hint* hint = ref.get()) BuildHintLine(hint);
    }
    // The preview can go only now, after its points have been copied into the line.
    if (lineRenderer) lineRenderer->SetPositionCount(0);
    if (invalidLineRenderer) invalidLineRenderer->SetPositionCount(0);
    currentLine_ = nullptr;
    currentLength_ = 0;
    // Listeners hear of the end when the stroke's state is already reset, and before the
    // simulation is started.
    onDrawEnded.Invoke();
    if (auto* level = LevelController::Instance()) level->StartSimulation();
    // The first finished stroke ends the tutorial and removes the hints that are left.
    if (isTutorial_) {
        ClearHints();
        isTutorial_ = false;
    }
}

// Replaces a hint with a real line of the same shape, following the steps of a drawn stroke but
// without the preview or the centring.
void DrawController::BuildHintLine(Water::Hint* hint) {
    // Taken off the list first, as the hint is destroyed below.
    std::erase_if(hints_, [&](const Engine::WeakRef<Water::Hint>& h) { return h.get() == hint || !h; });
    auto* spawner = Dorvel::Spawner::Instance();
    Engine::GameObject* go = spawner ? spawner->Spawn("line") : nullptr;
    Line* line = go ? go->GetComponent<Line>() : nullptr;
    if (line) {
        line->Init(isInkRainbow_);
        currentLength_ = 0;
        const std::vector<Vec2>& points = hint->points();
        // The line stands where the hint is drawn, turned as the hint is turned.
        Engine::Transform* ht = hint->transform();
        line->transform()->SetPositionAndRotation(ht->position(), ht->rotation());
        if (line->rb) {
            line->rb->SetPosition(ht->position());
            line->rb->SetRotation(ht->rotation());
        }
        // The points are relative to the hint, and the line now has the hint's position and
        // rotation, so they are used unchanged.
        if (line->lineRenderer) line->lineRenderer->SetPositions(points);
        // Each pair of neighbours becomes one collider, so 4 points give 3; the summed distances
        // set the mass.
        for (size_t i = 1; i < points.size(); ++i) {
            AddSegmentCollider(line, points[i - 1], points[i]);
            currentLength_ += Vec2::Distance(points[i - 1], points[i]);
        }
        if (points.size() == 1) AddSegmentCollider(line, points[0], points[0]);
        // Nothing is being drawn here, so the colliders can act at once.
        for (auto* box : line->colliders) box->SetEnabled(true);
        FinishBody(line, currentLength_);
        ColorFinishedLine(line);
        lines_.push_back(line);
    } else {
        Engine::Log::Error("DrawController: no \"line\" pool in this scene; the hint stays a drawing.");
        if (go) ReturnToPool(go);
    }
    // Comes last because points refers to data inside the hint.
    Engine::Destroy(hint->gameObject());
}

void DrawController::ClearHints() {
    for (auto& h : hints_)
        if (Water::Hint* hint = h.get()) Engine::Destroy(hint->gameObject());
    hints_.clear();
}

void DrawController::ClearLines() {
    bool pools = Dorvel::Spawner::Instance() != nullptr;
    while (!lines_.empty()) {
        Engine::WeakRef<Line> ref = lines_.front();
        lines_.erase(lines_.begin());
        Line* line = ref.get();
        // An inactive line has already gone back to its pool and must not be returned twice.
        // Without a spawner, as may happen while a scene is torn down, the references are simply
        // dropped.
        if (!line || !pools || !line->gameObject()->activeSelf()) continue;
        line->ClearColliders();
        ReturnToPool(line->gameObject());
    }
    currentLine_ = nullptr;
    ClearHints();
    if (auto* shines = ShineController::Instance()) shines->ClearShines();
}

void DrawController::Hint() {
    auto* level = LevelController::Instance();
    Items::Metadata* metadata = level ? level->metadata() : nullptr;
    // Without a level or its metadata nothing is shown, and isHintShown_ keeps its value.
    if (!metadata) return;
    for (const auto& record : metadata->data.hints) {
        Engine::GameObject* go = Engine::Templates::Instantiate(hintTemplate);
        auto* hint = go ? go->GetComponent<Water::Hint>() : nullptr;
        if (!hint) {
            Engine::Log::Error("DrawController: the hint template " + hintTemplate + " has no Hint.");
            if (go) Engine::Destroy(go);
            // A failed hint is skipped and the remaining records are still tried.
            continue;
        }
        go->SetActive(true);
        go->transform()->SetPositionAndRotation({record.position.x, record.position.y}, record.rotation);
        hint->SetData(record.points);
        hints_.push_back(hint);
    }
    isHintShown_ = true;
}

void DrawController::ShowTutorial() {
    auto* level = LevelController::Instance();
    Items::Metadata* metadata = level ? level->metadata() : nullptr;
    if (!metadata || metadata->data.hints.empty()) return;
    Hint();
    isTutorial_ = true;
    if (pencil) pencil->SetAlpha(1);
    // The pencil shows the first hint where it is drawn, its rotation included.
    tutorialPath_ = HintWorldPath(metadata->data.hints.front());
    // Makes UpdateTutorial begin a new cycle at its next idle frame, although the pencil is
    // already visible.
    tutorialRunning_ = false;
}

void DrawController::UpdateTutorial() {
    // A stroke in progress has the pencil to itself, so the demonstration waits until it ends.
    if (!isTutorial_ || tutorialPath_.empty() || currentLine_ || !pencil) return;
    if (pencil->isFading() || pencil->isMoving()) return;
    // One cycle: appear at the start, travel the path, fade; the next idle frame starts it again.
    if (pencil->alpha() <= 0.001f || !tutorialRunning_) {
        tutorialRunning_ = true;
        pencil->SetAlpha(0);
        pencil->FadeTo(1, 0.2f);
        pencil->MoveAlong(tutorialPath_, 1.25f);
    } else {
        tutorialRunning_ = false;
        pencil->FadeTo(0, 0.2f);
    }
}

}  // namespace Water
