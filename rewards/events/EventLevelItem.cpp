/*
 * Shows one day of an event and turns a press into play or a video. Init fills in the day and its
 * stars, Lock and OfferWatchVideo raise their panels, and Update runs the countdown until the wait
 * is over and hides the video panel. OnClick reads the panels as the tile's state, so their
 * visibility decides what a press does.
 */
#include "rewards/events/EventLevelItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "rewards/events/EventChallengeController.h"
#include "rewards/events/EventDailyChallengeController.h"
#include "rewards/events/Events.h"

namespace Water::Rewards {

namespace {

std::string EventOfPopup() {
    auto* popup = EventChallengeController::Instance();
    return popup ? popup->eventId : std::string();
}

bool Shown(const Engine::GameObject* go) { return go && go->activeSelf(); }

}  // namespace

void EventLevelItem::Describe(Engine::TypeBuilder& t) {
    using I = EventLevelItem;
    t.Field("level", &I::level).Field("progressPrefix", &I::progressPrefix).Field("dayText", &I::dayText);
    t.Field("stars", &I::stars).Field("panelLock", &I::panelLock).Field("panelWatchVideo", &I::panelWatchVideo);
    t.Field("timerText", &I::timerText).Field("button", &I::button);
}

void EventLevelItem::Awake() {
    if (button) button->onClick.AddListener(this, [this] { OnClick(); });
}

void EventLevelItem::Init(std::int64_t day) {
    level = day;
    if (dayText) dayText->SetText(std::to_string(day));
    const std::int64_t won = Events::GetProgressLong(EventOfPopup(), progressPrefix + std::to_string(day));
    // Sets stars both on and off, so a second Init clears old ones: with 2 won, stars 0 and 1
    // light up and the rest go dark.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<std::int64_t>(i) < won);
}

void EventLevelItem::Lock() {
    if (panelLock) panelLock->SetActive(true);
}

void EventLevelItem::OfferWatchVideo() {
    if (panelWatchVideo && EventDailyChallengeController::Elapsed(EventOfPopup()) < EventDailyChallengeController::kWaitSeconds)
        panelWatchVideo->SetActive(true);
    // Fills the timer now instead of leaving its old text until the next frame.
    Update();
}

void EventLevelItem::Update() {
    if (!Shown(panelWatchVideo)) return;
    const std::int64_t e = EventDailyChallengeController::Elapsed(EventOfPopup());
    if (e >= EventDailyChallengeController::kWaitSeconds) panelWatchVideo->SetActive(false);
    // Also runs in the frame that hides the panel; the max then gives zero, not a negative wait.
    if (timerText) timerText->SetText(Events::Countdown(std::max<std::int64_t>(0, EventDailyChallengeController::kWaitSeconds - e)));
}

void EventLevelItem::OnClick() {
    if (Shown(panelLock)) return;
    auto* popup = EventChallengeController::Instance();
    if (!popup) return;
    // A null panel counts as hidden, so such a tile plays directly.
    if (!Shown(panelWatchVideo)) {
        popup->Play(level);
        return;
    }
    EventDailyChallengeController::SkipWait(popup->eventId, level, "skip_timer", true);
}

}  // namespace Water::Rewards
