/*
 * Runs the screen of a bonus level from the first drag to the gift. Each frame Update shows the
 * drag hint once pieces exist, lets the pointer carry a marked piece, hands it to the flow on
 * release and refreshes the countdown and ink. A completion and a watched skip video both end in
 * Win, which records the level and starts ResultSequence; the claim button or Home then starts
 * OpenGift, which pays a skin or coins. The flags won_, claimed_ and leaving_ keep a step from
 * running twice, and input_ is held through the delay before the result and the opening of the
 * box.
 */
#include "modes/bonus/BonusFlowView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/localization/Localization.h"
#include "foundation/ui/ClickWiring.h"
#include "foundation/ui/Extensions.h"
#include "foundation/ui/WindowPunch.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "modes/bonus/BonusFlow.h"
#include "modes/standard/LevelHud.h"
#include "modes/standard/MainFlowLinks.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/MainTunables.h"
#include "modes/standard/ScreenObjects.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/items/Item.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelNavigation.h"
#include "puzzle/level/LevelProgress.h"
#include "puzzle/level/SpawnedObjects.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Flows::Views {

using Engine::GameObject;
using namespace ScreenObjects;

namespace {

constexpr const char* kGameClass = "bonus";
// Names the reward in both outcomes of OpenGift, the skin grant and the coin payment.
constexpr const char* kRewardName = "bonus_level";

// The scale is zeroed before the tween starts, so the object pops up from nothing even if it stood
// at full size; OutBack overshoots 1 and settles back. Only the scale changes, so the caller has
// to activate the object. Null is ignored.
void GrowFromZero(GameObject* go, float seconds) {
    if (!go) return;
    go->transform()->SetLocalScale({0, 0});
    Engine::Tweens::Scale(go->transform(), 1.0f, seconds).SetEase(Engine::Ease::OutBack);
}

// The custom data nearest to the collider, from its own object upwards.
std::optional<std::string> CustomDataAbove(Engine::Collider2D* collider) {
    // Items without custom data are passed over, and the walk goes on to the parent. A collider on
    // a child shape thus still finds the data of the piece it belongs to.
    for (Engine::Transform* t = collider->transform(); t; t = t->parent())
        for (auto* item : t->gameObject()->GetComponents<Items::Item>())
            if (auto* data = dynamic_cast<Items::ICustomData*>(item)) return data->GetCustomData();
    // An empty result never equals a marker string, so UpdateDrag does not pick such a collider.
    return std::nullopt;
}

// Empty without a main camera; UpdateDrag then skips the frame instead of working with a made-up
// point.
std::optional<Engine::Vec2> PointerWorld() {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return std::nullopt;
    return camera->ScreenToWorldPoint(Engine::Input::mousePosition());
}

}  // namespace

void BonusFlowView::Describe(Engine::TypeBuilder& t) {
    using V = BonusFlowView;
    t.Field("panelGame", &V::panelGame).Field("levelText", &V::levelText).Field("panelTimer", &V::panelTimer);
    t.Field("panelTimerText", &V::panelTimerText).Field("panelInk", &V::panelInk).Field("ink", &V::ink);
    t.Field("inkText", &V::inkText).Field("buttonHome", &V::buttonHome).Field("buttonSkip", &V::buttonSkip);
    t.Field("panelResult", &V::panelResult).Field("panelResultGift", &V::panelResultGift);
    t.Field("panelResultLight", &V::panelResultLight).Field("panelResultButtonClaim", &V::panelResultButtonClaim);
    t.Field("panelRewardSkin", &V::panelRewardSkin).Field("panelRewardSkinWindow", &V::panelRewardSkinWindow);
    // The skin panel registers its own parts through the member pointer, so they land in the same
    // builder as the fields around them.
    Rewards::SkinRewardPanel::Describe(t, &V::panelRewardSkinItems);
    t.Field("panelRewardSkinButtonUse", &V::panelRewardSkinButtonUse).Field("panelRewardCoins", &V::panelRewardCoins);
    t.Field("panelRewardCoinsWindow", &V::panelRewardCoinsWindow).Field("panelRewardCoinsText", &V::panelRewardCoinsText);
    t.Field("panelRewardCoinsButtonClose", &V::panelRewardCoinsButtonClose);
    t.Field("tutorialDrag", &V::tutorialDrag).Field("tutorialDragHand", &V::tutorialDragHand).Field("sfxReward", &V::sfxReward);
}

void BonusFlowView::Awake() {
    const Dorvel::ClickWiring wire(this);
    wire(buttonHome, &BonusFlowView::Home);
    wire(buttonSkip, &BonusFlowView::SkipLevel);
    wire(panelResultButtonClaim, &BonusFlowView::ClaimReward);
    wire(panelRewardSkinButtonUse, &BonusFlowView::UseGift);
    // Closing the coins goes straight home: claimed_ is set by then, so Home no longer stops at
    // the gift box.
    wire(panelRewardCoinsButtonClose, &BonusFlowView::Home);
    // The overlays start hidden whatever state the template left them in; each is shown by the
    // step it belongs to.
    SetActive(tutorialDrag, false);
    SetActive(panelResult, false);
    SetActive(panelRewardSkin, false);
    SetActive(panelRewardCoins, false);
    SetActive(panelTimer, false);
}

void BonusFlowView::Initialize() {
    // Until the localization is ready, the English title stands in.
    if (levelText) levelText->SetText(Dorvel::Localization::IsReady() ? Dorvel::Localization::GetText("bonus_level_title") : "Bonus Level");
}

// Null when there is no level or its flow is of another kind. The flow is looked up at each call
// and not kept, so no stale pointer survives a change of level.
BonusFlow* BonusFlowView::rules() const {
    LevelController* level = LevelController::Instance();
    return level ? dynamic_cast<BonusFlow*>(level->flow()) : nullptr;
}

void BonusFlowView::Update() {
    BonusFlow* flow = rules();
    if (flow && !hasTutorialDragShown) {
        const auto pieces = flow->DynamicObjects();
        // The pieces may not exist in the first frames, so the hint waits for them. The flag is
        // set before the camera is checked: the hint appears once, and the hand is placed once and
        // does not follow the piece.
        if (!pieces.empty()) {
            hasTutorialDragShown = true;
            SetActive(tutorialDrag, true);
            if (Engine::Camera* camera = Engine::Camera::main(); camera && tutorialDragHand)
                tutorialDragHand->transform()->SetPosition(camera->WorldToScreenPoint(pieces.front()->transform()->position()));
        }
    }
    UpdateCountdown();
    // A win ends the dragging, while the ink and countdown are still refreshed.
    if (flow && !won_) UpdateDrag();
    UpdateInk();
}

// Works as a small state machine over draggedObject: a press picks a piece, the held button moves
// it, and the first frame without the button hands it to the flow. Update calls this only with a
// flow present and the level not won, so the flow is not checked for null here.
void BonusFlowView::UpdateDrag() {
    BonusFlow* flow = rules();
    // The reference is weak: if the body is destroyed in mid-drag this reads null and the drag
    // simply ends.
    Engine::Rigidbody2D* held = draggedObject.get();
    if (!held && Engine::Input::GetMouseButtonDown(0)) {
        auto p = PointerWorld();
        // A press that starts on the interface (a button, a panel) picks nothing.
        if (!p || Engine::UI::EventSystem::IsPointerOverGameObject()) return;
        // Brings the colliders up to date with transforms changed since the last physics step; the
        // point test would otherwise look at old places.
        Engine::Physics2D::SyncTransforms();
        // Only the Default layer is tested, and trigger colliders count as hits too.
        const Engine::QueryFilter2D filter(Engine::Layers::Bit(Engine::Layers::NameToLayer("Default")),
                                           Engine::QueryFilter2D::Triggers::Include);
        if (Engine::Collider2D* hit = Engine::Physics2D::OverlapPoint(*p, filter)) {
            Engine::Rigidbody2D* body = hit->attachedRigidbody();
            // A piece needs a body to be moved by and the marker in its data, and one the flow
            // already counts as marked stays where it was put.
            if (body && CustomDataAbove(hit) == BonusFlow::kMarked && !flow->IsObjectMarked(body)) {
                draggedObject = body;
                SetActive(tutorialDrag, false);
            }
        }
        // The press itself moves nothing; later moves are measured from this point, so the piece
        // keeps its offset from the pointer. Pressed at x 2 with the piece at 1.5, a move to 2.5
        // puts the piece at 2, not at 2.5.
        lastMousePosition = *p;
        return;
    }
    if (!held) return;
    if (Engine::Input::GetMouseButton(0)) {
        auto p = PointerWorld();
        if (!p) return;
        // Over the interface the piece stands still while the last position goes on following the
        // pointer, so it does not leap on the way out. If the pointer goes from 1 to 3 over a
        // button and then to 3.5, the piece moves by 0.5.
        if (!Engine::UI::EventSystem::IsPointerOverGameObject()) held->SetPosition(held->position() + (*p - lastMousePosition));
        lastMousePosition = *p;
        return;
    }
    // Let go, over the interface or not: any resting place is accepted.
    draggedObject = nullptr;
    flow->MarkObjectDragged(held);
}

void BonusFlowView::LateUpdate() {
    // A level with marked pieces is never drawn on.
    BonusFlow* flow = rules();
    // Repeated in every late update, so a draw mode set by another component during its Update is
    // overruled within the same frame.
    if (flow && flow->ShouldDisableDraw())
        if (DrawController* draw = DrawController::Instance()) draw->SetDrawMode(DrawController::DrawMode::Disabled);
}

void BonusFlowView::UpdateCountdown() { LevelHud::UpdateCountdown(panelTimer, panelTimerText, !won_); }

void BonusFlowView::UpdateTimer(float time) {
    SetActive(panelTimer, true);
    // Rounded up, so 0.2 seconds left still reads 1 and 0 appears only when the time is out.
    if (panelTimerText) panelTimerText->SetText(std::to_string(static_cast<int>(std::ceil(time))));
}

void BonusFlowView::HideTimer() { SetActive(panelTimer, false); }

void BonusFlowView::UpdateInk() {
    LevelController* level = LevelController::Instance();
    Items::Metadata* metadata = level ? level->metadata() : nullptr;
    const float budget = metadata ? metadata->data.ink : 0.0f;
    // Missing metadata counts as a budget of zero. Such a level has no ink limit: the bar is
    // hidden and drawing is not stopped here.
    if (budget <= 0) {
        if (panelInk) SetActive(panelInk, false);
        return;
    }
    DrawController* draw = DrawController::Instance();
    const float used = draw ? draw->InkUsed() : 0.0f;
    LevelHud::ShowInk(ink, inkText, budget, used);
    // Holds again in each frame after the budget is reached, so drawing stays off. With a budget
    // of 5, a use of 4.9 goes on and 5.0 stops.
    if (used >= budget && draw) {
        draw->UpdateDrawings(true);
        draw->SetDrawMode(DrawController::DrawMode::Disabled);
    }
    if (panelInk) SetActive(panelInk, true);
}

void BonusFlowView::OnCompleted() { Win(kResultDelay); }

void BonusFlowView::SkipLevel() {
    GameController* game = GameController::Instance();
    // Nothing is offered once the level is won or being left.
    if (!game || won_ || leaving_) return;
    Rewards::VideoRequest r;
    r.levelId = game->CurrentLevelID();
    r.reason = r.resourceName = r.source = r.placement1 = r.placement2 = "skip_bonus_level";
    r.quantity = 1;
    r.level = game->CurrentLevel();
    // The screen can be gone by the time the video ends; the weak reference then turns the reward
    // into nothing. Win repeats the won_ and leaving_ checks, so a level completed during the
    // video is not won twice.
    Engine::WeakRef<BonusFlowView> self(this);
    Rewards::RewardedVideo::Show(r, [self] {
        if (BonusFlowView* view = self.get()) view->Win(0);
    });
}

// The one way a level is won, by play or by a skip: the attempt is ended first (no failure, time-out
// or late win of the still running water can reload the level or pay a second gift), then the win is
// recorded and the result shown.
void BonusFlowView::Win(float delay) {
    if (won_ || leaving_) return;
    won_ = true;
    // The piece in hand is dropped where it is, without being reported to the flow.
    draggedObject = nullptr;
    if (GameController* game = GameController::Instance()) {
        game->customFailedRetry = [] {};
        game->DisableTimer();
        if (auto* progress = LevelDirectory::Instance()) {
            progress->progress().CompleteLevel(kGameClass, game->CurrentLevel(), 3, 0.0f);
            // Saved before the result is shown, so closing the game at the gift box does not lose
            // the win.
            MainServices::SaveProgress();
        }
    }
    HideTimer();
    SetActive(tutorialDrag, false);
    StartCoroutine(ResultSequence(delay));
}

Engine::Task BonusFlowView::ResultSequence(float delay) {
    // Home also tests this hold, so the screen cannot be left during the delay.
    input_.Block();
    co_await Engine::Wait::For(delay);
    input_.Release();
    SetActive(panelResultButtonClaim, false);
    SetActive(panelResult, true);
    GrowFromZero(panelResultGift, 0.5f);
    GrowFromZero(panelResultLight, 2.0f);
    co_await Engine::Wait::For(0.75f);
    // Home can claim the gift as soon as the result panel is up, before the button exists for the
    // player. The button must then stay hidden.
    if (claimed_) co_return;
    SetActive(panelResultButtonClaim, true);
    if (panelResultButtonClaim) GrowFromZero(panelResultButtonClaim->gameObject(), 0.2f);
}

void BonusFlowView::ClaimReward() {
    if (!won_ || claimed_ || !IsShown(panelResult)) return;
    // Set before the coroutine starts, so a second click cannot open a second gift.
    claimed_ = true;
    StartCoroutine(OpenGift());
}

Engine::Task BonusFlowView::OpenGift() {
    input_.Block();
    // The box shrinks for half a second while its spin speeds up. The scale falls from 1 at t =
    // 0.5 through 0.55 at t = 0.25 towards 0.1, and the speed grows by 3000 per second to about
    // 1500. Both follow the frame time, so the length does not depend on the frame rate.
    float t = 0.5f, speed = 0;
    while (t > 0) {
        const float dt = Engine::Time::deltaTime();
        if (panelResultGift) {
            Engine::Transform* gift = panelResultGift->transform();
            gift->SetLocalRotation(gift->localRotation() + speed * dt);
            const float s = 0.1f + 0.9f * std::max(0.0f, t) / 0.5f;
            gift->SetLocalScale({s, s});
        }
        t -= dt;
        speed += 3000 * dt;
        co_await Engine::Wait::NextFrame();
    }
    Rewards::RewardServices::PlaySound(sfxReward);
    // No wait lies between this release and the payment below, so Home cannot leave before the
    // gift is granted.
    input_.Release();
    SetActive(panelResult, false);

    gift_ = Rewards::SkinRewardPanel::Draw(Cosmetics::allBonusLevelRewards(), Engine::Random::Shared());
    // An empty draw means no skin is left to give, and the coins take its place.
    if (!gift_) {
        SetActive(panelRewardCoins, true);
        Dorvel::PunchWindow(panelRewardCoinsWindow);
        if (panelRewardCoinsText) panelRewardCoinsText->SetText(Dorvel::Extensions::Format(kFallbackCoins));
        Rewards::RewardServices::PayCoins(kFallbackCoins, kRewardName, Engine::Input::mousePosition(), kRewardName);
        Qel::PublisherAnalytics::RefreshPlayerData();
        MainServices::SaveProgress();
        co_return;
    }
    Rewards::SkinRewardPanel::Grant(*gift_, kRewardName);
    // The skin is granted and saved before it is shown; leaving the panel by any route keeps it.
    MainServices::SaveProgress();
    panelRewardSkinItems.Show(*gift_);
    SetActive(panelRewardSkinButtonUse, false);
    SetActive(panelRewardSkin, true);
    Dorvel::PunchWindow(panelRewardSkinWindow);
    co_await Engine::Wait::For(0.25f);
    SetActive(panelRewardSkinButtonUse, true);
    if (panelRewardSkinButtonUse) GrowFromZero(panelRewardSkinButtonUse->gameObject(), 0.2f);
}

void BonusFlowView::UseGift() {
    // The skin is owned already, so this only puts it on.
    if (gift_) Rewards::SkinRewardPanel::Equip(*gift_);
    Home();
}

void BonusFlowView::Home() {
    // Ignored while input is held, so neither the delay before the result nor the opening of the
    // box can be cut short.
    if (leaving_ || input_.held()) return;
    // The back key on the closed gift box opens it: the win is recorded, and leaving now would lose the gift.
    if (won_ && !claimed_) {
        ClaimReward();
        return;
    }
    if (!MainTunables::IsNewMenuActive()) {
        leaving_ = true;
        BaseFlowView::Home();
        return;
    }
    // The menu lives over the main level: going home is going back to the current main level.
    leaving_ = true;
    // Only an attempt given up before its end is reported as abandoned; a won or completed one is
    // not.
    if (GameController* game = GameController::Instance(); game && !game->IsCompleted() && !won_)
        if (LevelController* level = LevelController::Instance(); level && level->flow()) level->flow()->OnAbandoned();
    MainServices::DisableInput();
    // The callback captures nothing from the screen, so it works even if the screen is gone by
    // then. Input is off during the fade and comes back first, and the spawned objects are cleared
    // before the main level loads.
    MainServices::FadeShow([] {
        MainServices::EnableInput();
        SpawnedObjects::Clear();
        LevelNavigation::ReloadGameScene("main", LevelDirectory::Instance()->progress().CurrentLevel());
        const MainFlowLinks& links = MainFlowLinks::Get();
        if (links.showNewMenu) links.showNewMenu();
    });
}

// A screen destroyed during a wait never reaches the release in its coroutine; without this one
// the input would stay blocked.
void BonusFlowView::OnDestroy() { input_.Release(); }

}  // namespace Water::Flows::Views
