/*
 * Runs a flick-and-land loop on one glass. Spawning hooks the glass's contact events and stores
 * its start height, OnReady starts the simulation and takes over a revived score, and OnUpdate
 * turns swipes into impulses and sums the turning in flight. The contact handler turns that sum
 * into points and coins, or knocks the lid off. A resting glass that has tipped over, or one whose
 * stopper reports it disabled, goes to Lose, which ends in a reload or in the revive panel.
 */
#include "modes/flip/FlipFlow.h"

#include <cmath>

#include "economy/currency/CurrencyEffectController.h"
#include "economy/currency/PanelCurrency.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Template.h"
#include "modes/flip/FlipFlowView.h"
#include "modes/standard/MainServices.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/items/PhysicsHelpers.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelNavigation.h"
#include "puzzle/level/SpawnedObjects.h"
#include "puzzle/water/Glass.h"
#include "rewards/challenges/ChallengeStore.h"

namespace Water::Flows {

namespace {

void SetDrawMode(DrawController::DrawMode mode) {
    if (DrawController* draw = DrawController::Instance()) draw->SetDrawMode(mode);
}

// The pointer's world point: the replayed one as given, else through the main camera.
Engine::Vec2 PointerWorld(bool release) {
    if (auto world = release ? Engine::Input::mouseReleaseWorld(0) : Engine::Input::pointerWorld()) return *world;
    Engine::Camera* camera = Engine::Camera::main();
    return camera ? camera->ScreenToWorldPoint(Engine::Input::mousePosition()) : Engine::Vec2{};
}

}  // namespace

// 99° gives 0, 100° and 459° give 1, and 460° gives 2. The early return also keeps negative input
// from producing negative points.
int FlipFlow::PointsFor(float degrees) {
    return degrees < 100 ? 0 : static_cast<int>(std::floor((degrees - 100) / 360)) + 1;
}

// 270 becomes -90, -190 becomes 170, and 540 becomes 180. Taking the floor rather than truncating
// is what makes negative angles work, and the clamp holds rounding at the ends of the range.
float FlipFlow::Fold(float degrees) {
    float a = degrees - 360 * std::floor(degrees / 360);
    a = std::clamp(a, 0.0f, 360.0f);
    return a > 180 ? a - 360 : a;
}

Views::FlipFlowView* FlipFlow::view() const {
    GameController* game = GameController::Instance();
    return game ? dynamic_cast<Views::FlipFlowView*>(game->view()) : nullptr;
}

void FlipFlow::OnInitialized() {
    if (GameController* game = GameController::Instance()) game->DisableTimer();
    SetDrawMode(DrawController::DrawMode::InvalidOnly);
    // A reload may make the next attempt's rules before the last ones are gone: the limit from before
    // the first of them is the one put back after the last.
    if (activeFlows_++ == 0) savedLimit_ = Engine::Physics2D::maxTranslationPerStep();
    maxTranslationSpeed_ = savedLimit_;
    speedSaved_ = true;
    Engine::Physics2D::SetMaxTranslationPerStep(kMaxTranslationPerStep);
    Rewards::ChallengeStore::LogPlayChallengeEvent();
}

void FlipFlow::OnDestroyed() {
    // A flow that was never initialized must not lower the count. When two flows overlap, the
    // first to go takes it from 2 to 1 and leaves the flip limit in place; the second reaches 0
    // and restores the saved one.
    if (speedSaved_ && --activeFlows_ == 0) Engine::Physics2D::SetMaxTranslationPerStep(maxTranslationSpeed_);
    SpawnedObjects::Clear();
}

void FlipFlow::OnItemSpawned(Items::Item* item) {
    auto* g = dynamic_cast<Items::Glass*>(item);
    if (!g) return;
    glass_ = g;
    Engine::GameObject* go = g->gameObject();
    auto* flip = go->GetComponent<Items::FlipGlass>();
    if (!flip) flip = go->AddComponent<Items::FlipGlass>();
    // Both events share one handler, so a single landing may be reported more than once; the
    // handler has to tolerate that.
    flip->onCollided.AddListener(g, [this] { Glass_onCollided(); });
    flip->onStick.AddListener(g, [this] { Glass_onCollided(); });
    if (auto* stopper = go->GetComponent<Items::Rigidbody2DStopper>())
        stopper->onDisabled.AddListener(g, [this] { Glass_onDisabled(); });
    g->FillWithWater();
    // Only the height is used later: SnapSequence puts a landed glass back at this y.
    startPosition_ = go->transform()->position();
    if (Engine::GameObject* made = Engine::Templates::Instantiate("Items/LidStatic", go->transform())) {
        made->transform()->SetLocalPosition({0, 0.88f});
        made->transform()->SetLocalRotation(0);
        lid_ = made;
    }
}

void FlipFlow::OnReady() {
    if (LevelController* level = LevelController::Instance()) level->StartSimulation();
    // Taken and cleared at once, so a revived score counts for one attempt only. A revived run
    // starts above zero and therefore sends no second missionStarted.
    score_ = reviveScore;
    reviveScore = 0;
    if (Views::FlipFlowView* v = view()) {
        v->SetScore(score_);
        if (score_.Value() == 0) v->SendMission("missionStarted");
    }
}

bool FlipFlow::IsResting() const {
    Items::Glass* g = glass_.get();
    Engine::Rigidbody2D* rb = g ? g->rb() : nullptr;
    return rb && rb->velocity().length() <= 0.1f && std::fabs(rb->angularVelocity()) <= 0.1f;
}

BaseFlow::State FlipFlow::OnUpdate() {
    GameController* game = GameController::Instance();
    // During a retry or after a loss the rules stand still: no input is read and no rotation is
    // summed.
    if ((game && game->IsRetrying()) || isLosing_) return State::Progress;
    Items::Glass* g = glass_.get();
    Engine::Rigidbody2D* rb = g ? g->rb() : nullptr;
    if (!rb) return State::Progress;
    if (IsResting()) {
        SetDrawMode(DrawController::DrawMode::InvalidOnly);
        if (Engine::Input::GetMouseButtonDown(0)) {
            startMousePosition_ = PointerWorld(false);
            if (Views::FlipFlowView* v = view()) v->HideTutorial();
        }
        if (Engine::Input::GetMouseButtonUp(0)) {
            const Engine::Vec2 p = PointerWorld(true);
            const float dy = p.y - startMousePosition_.y;
            // Only a swipe that ends higher than it began flicks the glass; a flat or downward one
            // is ignored.
            if (dy > 0) {
                SetDrawMode(DrawController::DrawMode::Disabled);
                const float dx = p.x - startMousePosition_.x;
                // A swipe from (0, 0) to (1, 2) gives the impulse (2.5, 5) and torque -4. Swipe
                // length scales the push but not the torque, whose sign alone depends on
                // direction; a straight upward swipe takes the +4 side.
                rb->AddForce({dx * 2.5f, dy * 2.5f}, Engine::ForceMode2D::Impulse);
                rb->AddTorque(p.x > startMousePosition_.x ? -4.0f : 4.0f, Engine::ForceMode2D::Impulse);
                g->ForceExcited();
                // Each flight starts from zero, since a failed landing returns without clearing
                // these sums.
                rotation_ = 0;
                rotationCheck_ = 0;
                lastJump_ = Engine::Time::time();
            }
        }
        // Folded first, so a body that has turned 370° counts as tilted by 10°, not 370°.
        if (std::fabs(Fold(rb->rotation())) > LoseAngle) {
            Lose();
            return State::Progress;
        }
    }
    if (g->IsExcited()) {
        // Rotation is summed as unsigned steps, so 30° one way and 30° back add 60° instead of
        // cancelling. Folding takes the short way: a jump from 350° to 10° adds 20°. A step beyond
        // 180° between two updates would therefore be undercounted.
        const float d = std::fabs(Fold(rb->rotation() - lastRotation_));
        rotation_ += d;
        rotationCheck_ += d;
        if (rotationCheck_ >= 360) {
            g->SpawnParticles();
            // Subtracting rather than zeroing keeps the remainder: 370° leaves 10° towards the
            // next burst. The points use rotation_, which runs on.
            rotationCheck_ -= 360;
        }
        lastRotation_ = rb->rotation();
    }
    return State::Progress;
}

void FlipFlow::Glass_onCollided() {
    Items::Glass* g = glass_.get();
    if (!g || isLosing_) return;
    // Contacts in the first half second after a flick are ignored, as the glass may still be
    // touching the surface it leaves. The far-past start value of lastJump_ lets the contacts
    // before any flick through.
    if (Engine::Time::time() - lastJump_ < 0.5) return;
    const float a = Fold(g->transform()->rotation());
    if (std::fabs(a) >= SnapAngle) {
        if (Engine::GameObject* lid = lid_.get()) {
            auto* body = lid->GetComponent<Engine::Rigidbody2D>();
            // The lid hangs under the glass until now; it needs a body and a parent of its own to
            // move separately. Clearing lid_ makes this happen once per glass.
            if (!body) body = lid->AddComponent<Engine::Rigidbody2D>();
            body->SetMass(0.1f);
            LevelController* level = LevelController::Instance();
            lid->transform()->SetParent(level ? level->transform() : nullptr, true);
            lid_ = nullptr;
        }
        g->ResetState();
        return;
    }
    // The first upright contact only arms scoring: it is the glass settling after the spawn, not a
    // landing from a flick.
    if (isNotFirstSnap_) {
        if (g->IsExcited()) {
            if (GameController* game = GameController::Instance()) game->StartCoroutine(SnapSequence());
            // A turn below 100° still snaps the glass upright but gives no points and no coins.
            // 460° gives 2 points and so 4 coins.
            const int points = PointsFor(rotation_);
            score_ = score_ + points;
            if (Views::FlipFlowView* v = view()) v->SetScore(score_);
            const int coins = kCoinsPerPoint * points;
            if (coins > 0) {
                MainServices::AddCoins(coins, "challenge_flipy_glass");
                CoinGained += coins;
                // The coins are already credited here; a missing counter, effect controller or
                // camera only drops the animation.
                if (PanelCoins* counter = PanelCoins::Instance())
                    if (auto* effect = CurrencyEffectController::Instance())
                        if (Engine::Camera* camera = Engine::Camera::main())
                            effect->SpawnCoins(coins, camera->WorldToScreenPoint(g->transform()->position()), counter);
            }
        }
        // Cleared after scoring, so a repeated contact from the same landing finds 0° and adds
        // nothing.
        rotation_ = 0;
        rotationCheck_ = 0;
    }
    isNotFirstSnap_ = true;
}

Engine::Task FlipFlow::SnapSequence() {
    // The glass reference and the height are copied to locals before the first wait, so later
    // steps never touch the flow, which may be gone by then. If the glass or its body disappears,
    // the sequence just ends.
    Engine::WeakRef<Items::Glass> glass = glass_;
    if (Items::Glass* g = glass.get()) g->ForceSmile();
    const double t0 = Engine::Time::time();
    const float y = startPosition_.y;
    while (Engine::Time::time() - t0 < 0.1) {
        Items::Glass* g = glass.get();
        Engine::Rigidbody2D* rb = g ? g->rb() : nullptr;
        if (!rb) co_return;
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
        // Upright the short way: the body's own turns are kept, so that the glass does not spin back
        // through a whole turn in one step and leave its water behind.
        rb->MoveRotation(rb->rotation() - Fold(rb->rotation()));
        // x stays where the glass landed; only the height is reset.
        rb->MovePosition({rb->position().x, y});
        co_await Engine::Wait::ForFixedUpdate();
    }
}

void FlipFlow::Lose() {
    GameController* game = GameController::Instance();
    // Both the tilt check and the stopper can call this, even for the same fall; isLosing_ lets
    // the first call through alone.
    if ((game && (game->IsRetrying() || game->IsCompleted())) || isLosing_) return;
    isLosing_ = true;
    // Copied now because the fade callback runs without the flow.
    const bool scored = score_.Value() >= 1;
    MainServices::FadeShow([scored] {
        MainServices::FadeHide();
        SpawnedObjects::Clear();
        GameController* g = GameController::Instance();
        auto* v = g ? dynamic_cast<Views::FlipFlowView*>(g->view()) : nullptr;
        if (!scored) {
            if (v) {
                v->TrackComplete();
                v->TryToShowInterstitial();
            }
            LevelNavigation::ReloadGameScene("flip", 1);
            return;
        }
        // With points on the board the level is only switched off. The reload waits for the
        // player's choice on the revive panel.
        if (LevelController* level = LevelController::Instance()) level->gameObject()->SetActive(false);
        if (v) v->ShowRevive();
    });
}

}  // namespace Water::Flows
