/*
 * Places the racers' cars on a strip by level and gives them pictures by their order along it.
 * Start makes the first placement at once, and Update then asks for a refresh every frame, which
 * UpdateUI lets through at most once a second. On the level screen the strip begins at zero scale,
 * and a check one frame later either leaves it shown or swaps it for the floating button.
 */
#include "rewards/race/RaceTrackInGame.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "rewards/race/RaceController.h"
#include "rewards/race/RaceFloatingButton.h"

namespace Water::Rewards {

void RaceTrackInGame::Describe(Engine::TypeBuilder& t) {
    using C = RaceTrackInGame;
    t.Field("players", &C::players).Field("badge", &C::badge).Field("isInGame", &C::isInGame);
    t.Field("startingPosition", &C::startingPosition).Field("finalPosition", &C::finalPosition);
    t.Field("floatingButton", &C::floatingButton).Field("sprites", &C::sprites).Field("button", &C::button);
}

void RaceTrackInGame::Awake() {
    if (button) button->onClick.AddListener(this, [this] { OnClick(); });
    if (floatingButton) {
        // Wire hooks the click only once, so a later Awake of the button adds no second listener.
        floatingButton->Wire();
        floatingButton->gameObject()->SetActive(false);
    }
    if (isInGame) {
        // Not drawn until the cover check: the frame it is made in would show it over the pieces it
        // then gives way to.
        shownScale_ = transform()->localScale();
        // The scale has to be saved before this line, as CheckCover restores it from that copy.
        transform()->SetLocalScale({0, 0});
    }
}

void RaceTrackInGame::Start() {
    // Without a joined race the strip leaves before UpdateUI, which could switch the controller's
    // realtime updates on again.
    if (isInGame && !RaceController::HasJoined()) {
        if (RaceController* race = RaceController::InstanceIfAlive()) race->isRealtimeUpdateEnabled = false;
        gameObject()->SetActive(false);
        return;
    }
    // Unanimated and forced, so the cars stand in their places from the start.
    UpdateUI(false, true);
    if (isInGame) StartCoroutine(CheckCover(shownScale_));
}

Engine::Task RaceTrackInGame::CheckCover(Engine::Vec2 scale) {
    co_await Engine::Wait::NextFrame();
    // Restored before measuring: at zero scale the corners would fall together into one point.
    transform()->SetLocalScale(scale);
    auto* rt = gameObject()->GetComponent<Engine::UI::RectTransform>();
    auto* canvas = GetComponentInParent<Engine::UI::Canvas>();
    Engine::Camera* camera = Engine::Camera::main();
    if (!rt || !camera) co_return;
    const Engine::Rect r = GetWorldRect(rt, canvas ? canvas->scaleFactor() : 1.0f);
    const Engine::Vec2 a = camera->ScreenToWorldPoint(r.min());
    const Engine::Vec2 b = camera->ScreenToWorldPoint(r.max());
    const int layer = Engine::Layers::NameToLayer("Default");
    // With no collider of the Default layer under the strip, it stays as it is.
    if (!Engine::Physics2D::OverlapArea(a, b, Engine::QueryFilter2D(Engine::Layers::Bit(layer)))) co_return;
    // The strip would lie over the level's pieces.
    gameObject()->SetActive(false);
    if (floatingButton) floatingButton->gameObject()->SetActive(true);
}

Engine::Rect RaceTrackInGame::GetWorldRect(Engine::UI::RectTransform* rt, float scale) {
    Engine::Vec2 corners[4];
    rt->GetWorldCorners(corners);
    // The size is in canvas units, so 200 by 50 at a canvas scale of 1.5 becomes 300 by 75 beside
    // the corner.
    const Engine::Vec2 size = rt->size() * scale;
    return {corners[0].x, corners[0].y, size.x, size.y};
}

float RaceTrackInGame::CarX(int level) const {
    const float share = totalLevelCount > 0 ? std::clamp(static_cast<float>(level) / static_cast<float>(totalLevelCount), 0.0f, 1.0f) : 0.0f;
    return startingPosition + (finalPosition - startingPosition) * share;
}

std::vector<int> RaceTrackInGame::Places(const std::vector<float>& xs) {
    std::vector<int> order(xs.size());
    std::iota(order.begin(), order.end(), 0);
    // The small setback puts the player behind a rival at the same x, which agrees with how Rank
    // settles a tie.
    auto key = [&xs](int i) { return xs[static_cast<std::size_t>(i)] - (i == 0 ? 0.01f : 0.0f); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) > key(b); });
    std::vector<int> place(xs.size());
    // Turns the order round, from "which car is k-th" to "which place has this car". For xs 100,
    // 100, 300, 50, 20 the order is 2, 1, 0, 3, 4, so the player gets place 2, third on the strip.
    for (std::size_t k = 0; k < order.size(); ++k) place[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
    return place;
}

void RaceTrackInGame::UpdateUI(bool lerp, bool force) {
    // A joined race is read by the controller, made for it when no screen made it yet.
    RaceController* race = RaceController::HasJoined() ? RaceController::Instance() : RaceController::InstanceIfAlive();
    const RaceController::Data::Row* levels = race ? race->PlayerLevels() : nullptr;
    if (!levels) return;
    // Runs at the first call that finds levels, not at the first call of all, so a strip made
    // before its race is still set up properly.
    if (!isInitialized) {
        isInitialized = true;
        totalLevelCount = RaceController::LevelCount();
        race->SetRealtimeUpdateEnabled(true);
        lerp = false;
        // Fetched again because switching the updates on can change or end the race, after which
        // the earlier pointer must not be used.
        levels = race->PlayerLevels();
        if (!levels) return;  // the update ended the race
    }
    const float now = static_cast<float>(Engine::Time::unscaledTime());
    // The interval equals the length of the move below, so one glide ends about when the next
    // begins.
    if (!force && now - lastUpdated < 1.0f) return;
    tweens_.resize(players.size());
    std::vector<float> xs;
    for (std::size_t i = 0; i < players.size() && i < levels->size(); ++i) {
        Engine::UI::RectTransform* car = players[i];
        if (!car) continue;
        const float x = CarX((*levels)[i]);
        const Engine::Vec2 at = car->anchoredPosition();
        if (lerp) {
            // The former move is stopped first, or two would pull the same car to different
            // places.
            tweens_[i].Kill();
            tweens_[i] = Engine::Tweens::AnchoredMove(car, {x, at.y}, 1.0f);
        } else {
            car->SetAnchoredPosition({x, at.y});
        }
    }
    // Missing cars get an entry too, which keeps the indexes of `xs` in step with `players`. The
    // positions are the current ones rather than the targets, so a gliding car changes its picture
    // only at a refresh after it has passed another.
    for (Engine::UI::RectTransform* car : players) xs.push_back(car ? car->anchoredPosition().x : 0.0f);
    const std::vector<int> place = Places(xs);
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::size_t k = static_cast<std::size_t>(place[i]);
        if (!players[i] || k >= sprites.size()) continue;
        if (auto* image = players[i]->gameObject()->GetComponent<Engine::UI::Image>()) image->SetSpritePath(sprites[k]);
    }
    lastUpdated = now;
}

void RaceTrackInGame::Update() {
    UpdateUI(true, false);
    // Done every frame outside the one-second limit, since the car keeps gliding between
    // refreshes.
    if (badge && !players.empty() && players[0]) badge->SetAnchoredPosition(players[0]->anchoredPosition() + kBadgeOffset);
}

void RaceTrackInGame::OnClick() {
    if (RaceController* race = RaceController::Instance()) race->OpenFromWidget(gameObject());
}

}  // namespace Water::Rewards
