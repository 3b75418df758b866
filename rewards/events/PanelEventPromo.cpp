/*
 * Keeps a promo panel in step with its event. Start decides whether the panel is shown, Update
 * rewrites the time left and the progress each frame, and a press loads the popup scene on top of
 * the current one. Init refreshes the event pointer before each of these reads; with an empty id
 * it is null and the panel is left as it is.
 */
#include "rewards/events/PanelEventPromo.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/host/UtcClock.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/NumberText.h"
#include "rewards/events/Events.h"

namespace Water::Rewards {

void PanelEventPromo::Describe(Engine::TypeBuilder& t) {
    using P = PanelEventPromo;
    t.Field("timerText", &P::timerText).Field("progressText", &P::progressText).Field("button", &P::button);
    t.Field("id", &P::id).Field("popupSceneName", &P::popupSceneName).Field("progressVariableName", &P::progressVariableName);
}

std::string PanelEventPromo::TimeLeftText(std::int64_t s) {
    if (s < 0) s = 0;
    // Whole days, rounded down: 200000 seconds give 2, while 86399 still shows as 23:59:59.
    if (s >= 86400) return Dorvel::Localization::GetText("days_left", {{"0", std::to_string(s / 86400)}});
    // Below a day the sum gives back s: 5000 is 1 * 3600 + 1400, shown as 01:23:20.
    return Events::Countdown((s / 3600) % 24 * 3600 + s % 3600);
}

void PanelEventPromo::Awake() {
    if (button) button->onClick.AddListener(this, [this] { OnClick(); });
}

void PanelEventPromo::Start() {
    Init();
    UpdateVisibility();
}

// Looked up again at every use: the registry is rebuilt by a new game in the same process, and an item
// kept from before would be gone.
void PanelEventPromo::Init() {
    eventItem = id.empty() ? nullptr : &Events::GetEvent(id);
}

void PanelEventPromo::UpdateVisibility() {
    Init();
    if (!eventItem) return;
    // All three must hold: the event has begun, has time left and isn't completed. IsCompleted
    // also answers false while the store is closed.
    const bool running = eventItem->IsEventStarted() && eventItem->GetEventDuration() > 0 && !Events::IsCompleted(id);
    gameObject()->SetActive(running);
}

void PanelEventPromo::Update() {
    Init();
    if (!eventItem) return;
    if (timerText) {
        const std::int64_t ticks = eventItem->GetEventDuration();
        // An event past its end stays at zero instead of counting below it.
        const float seconds = std::max(0.0f, static_cast<float>(ticks / Dorvel::UtcClock::kTicksPerSecond));
        timerText->SetText(TimeLeftText(static_cast<std::int64_t>(std::nearbyint(seconds))));
    }
    if (progressText)
        progressText->SetText(Dorvel::NumberText::Float(Events::GetProgress(id, progressVariableName)) + "/" +
                              Dorvel::NumberText::Float(eventItem->targetValue));
}

void PanelEventPromo::OnClick() {
    // The loaded check keeps a second press from stacking another copy of the popup.
    if (popupSceneName.empty() || Engine::SceneManager::IsSceneLoaded(popupSceneName) || !Engine::SceneManager::CanLoad(popupSceneName))
        return;
    Engine::SceneManager::LoadScene(popupSceneName, Engine::LoadSceneMode::Additive);
}

}  // namespace Water::Rewards
