/*
 * Shows a coin or hint reward as icons that burst out from a point and then fly to a counter, with
 * a "+" label of the amount at the start. The icons of one spawn share a record that each updates
 * on arrival, and the counter is refreshed each time with the part of the amount still in flight.
 * Flights run on unscaled time.
 */
#include "economy/currency/CurrencyEffectController.h"

#include <cmath>
#include <memory>

#include "economy/currency/PanelCurrency.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"

namespace Water {

void CurrencyEffectController::Describe(Engine::TypeBuilder& t) {
    t.Field("coin", &CurrencyEffectController::coin)
        .Field("hint", &CurrencyEffectController::hint)
        .Field("panelCoins", &CurrencyEffectController::panelCoins)
        .Field("panelHints", &CurrencyEffectController::panelHints)
        .Field("soundReward", &CurrencyEffectController::soundReward)
        .Field("soundFinished", &CurrencyEffectController::soundFinished);
}

// Amounts up to 10 get one icon per unit, larger ones a fixed number by range: 10 gives 10, 11 and
// 100 give 5, 101 gives 9, 901 gives 15 and 11001 gives 25.
int CurrencyEffectController::IconCount(std::int64_t count) {
    if (count <= 10) return static_cast<int>(count);
    if (count <= 100) return 5;
    if (count <= 900) return 9;
    if (count <= 5000) return 15;
    if (count <= 11000) return 20;
    return 25;
}

void CurrencyEffectController::Start() { scaleFactor = static_cast<float>(Engine::Screen::width()) / 1242.0f; }
// Recomputed on each update so that burst distances follow a change of screen width: 621 gives
// 0.5.
void CurrencyEffectController::Update() { scaleFactor = static_cast<float>(Engine::Screen::width()) / 1242.0f; }

void CurrencyEffectController::Play(const Engine::AudioClipRef& clip) {
    if (clip) Dorvel::AudioManager::Instance()->Play(clip);
}

// The label does not depend on the counter: with a null target Spawn returns at once and the label
// still appears.
void CurrencyEffectController::SpawnCoins(int count, Engine::Vec2 position, PanelCurrency* target, Engine::Color color) {
    Spawn(coin, count, position, target);
    SpawnLabel(panelCoins, count, position, color);
}

void CurrencyEffectController::SpawnHints(int count, Engine::Vec2 position, PanelCurrency* target, Engine::Color color) {
    Spawn(hint, count, position, target);
    SpawnLabel(panelHints, count, position, color);
}

void CurrencyEffectController::SpawnLabel(const std::string& label, int count, Engine::Vec2 position, Engine::Color color) {
    Engine::GameObject* copy = label.empty() ? nullptr : Engine::Templates::Instantiate(label, transform());
    if (!copy) return;
    copy->SetActive(true);
    copy->transform()->SetLocalScale({0, 0});
    copy->transform()->SetPosition(position);
    if (auto* text = copy->GetComponentInChildren<Engine::UI::Text>(true)) {
        std::string label = "+";
        label += std::to_string(count);
        text->SetText(std::move(label));
        text->SetColor(color);
    }
    Engine::Tweens::Scale(copy->transform(), 1.0f, 0.2f).SetEase(Engine::Ease::OutBack);
    // Weak, because the label may be destroyed elsewhere before its timer ends. Both branches
    // remove it after 1.5 seconds: a 1.0 delay plus a 0.5 fade, or a plain delay when there is no
    // CanvasGroup to fade.
    Engine::WeakRef<Engine::GameObject> weak(copy);
    if (auto* group = copy->GetComponent<Engine::UI::CanvasGroup>()) {
        Engine::Tweens::Fade(group, 0, 0.5f).SetDelay(1.0f).SetUnscaledTime().OnComplete([weak] {
            if (auto* go = weak.get()) Engine::Destroy(go);
        });
    } else {
        Engine::Tweens::Delay(1.5f, [weak] {
            if (auto* go = weak.get()) Engine::Destroy(go);
        }).SetUnscaledTime();
    }
}

void CurrencyEffectController::Spawn(const std::string& icon, int count, Engine::Vec2 position, PanelCurrency* target) {
    if (count <= 0 || !target) return;
    const int n = IconCount(count);
    // What the icons share: arrivals so far, and the part of the amount not delivered yet. The counter
    // holds only a weak handle on the flight and the icons only a weak handle on the counter.
    struct Shared {
        int arrived = 0;
        float progress = 0;
        std::shared_ptr<PanelCurrency::Flight> flight = std::make_shared<PanelCurrency::Flight>();
        Engine::WeakRef<PanelCurrency> target;
        Engine::Vec2 lastTarget;
    };
    auto shared = std::make_shared<Shared>();
    // Set before AddFlight, so the counter finds the whole amount in flight from the start.
    shared->flight->remaining = count;
    shared->target = target;
    shared->lastTarget = target->TargetPosition();
    target->AddFlight(shared->flight);
    Play(soundReward);

    Engine::Random& random = Engine::Random::Shared();
    for (int i = 0; i < n; ++i) {
        Engine::GameObject* copy = icon.empty() ? nullptr : Engine::Templates::Instantiate(icon, transform());
        Engine::Vec2 r = random.InsideUnitCircle();
        // The random point lies within the unit circle, so icons spread at most 180 * scaleFactor
        // from position: 90 at a scale of 0.5.
        Engine::Vec2 burst{position.x + r.x * 180 * scaleFactor, position.y + r.y * 180 * scaleFactor};
        Engine::WeakRef<Engine::GameObject> weak(copy);
        if (copy) {
            copy->SetActive(true);
            copy->transform()->SetPosition(position);
        }
        // Captures no this, so an arrival does not need the controller to be alive. A count of 12
        // flies as 5 icons, and remaining goes 10, 7, 5, 2, 0 (rounded from 9.6, 7.2, 4.8, 2.4).
        auto arrive = [weak, shared, n, count, finished = soundFinished] {
            if (auto* go = weak.get()) Engine::Destroy(go);
            ++shared->arrived;
            if (finished) Dorvel::AudioManager::Instance()->Play(finished);
            shared->progress += 1.0f / static_cast<float>(n);
            float left = static_cast<float>(count) * (1.0f - std::clamp(shared->progress, 0.0f, 1.0f));
            // The last arrival is found by counting, not by progress: adding 1/n in float n times
            // may miss 1 and leave a remainder.
            shared->flight->remaining = shared->arrived >= n ? 0 : static_cast<std::int64_t>(std::nearbyint(left));
            PanelCurrency* panel = shared->target.get();
            // Released before RefreshFlights, so the counter's weak handle has expired when it
            // looks. Other callbacks may still hold the shared record, which alone would keep the
            // flight alive.
            if (shared->arrived >= n) shared->flight.reset();
            if (panel) panel->RefreshFlights();
        };
        // The second leg follows the counter while it lives, and ends at its last known place otherwise.
        auto home = [weak, shared, burst](float t) {
            if (PanelCurrency* panel = shared->target.get()) shared->lastTarget = panel->TargetPosition();
            if (auto* go = weak.get()) go->transform()->SetPosition(Engine::Vec2::Lerp(burst, shared->lastTarget, t));
        };
        Engine::Sequence flight;
        // Icon i spends 0.3 + 0.05 * i seconds going out and 0.3 + 0.03 * i flying home, so
        // arrivals are staggered: 0.6 for icon 0, 0.92 for icon 4. Without a picture, a pause of
        // the same length keeps the amounts and sounds on schedule.
        if (copy) flight.Append(Engine::Tweens::Move(copy->transform(), burst, 0.3f + 0.05f * i).SetEase(Engine::Ease::OutQuad));
        else flight.AppendInterval(0.3f + 0.05f * i);
        flight.Append(Engine::Tweens::Value(0.0f, 1.0f, 0.3f + 0.03f * i, home).SetEase(Engine::Ease::InQuad));
        flight.AppendCallback(arrive);
        flight.SetUnscaledTime();
    }
}

}  // namespace Water
