/*
 * Paces an event to one level a day and shows its levels as tiles. Update compares the time since
 * the stored "timestamp" with kWaitSeconds and swaps the play button for a countdown panel;
 * SkipWait clears that timestamp after a video and starts the level. The event id, the next level
 * and the main window come from the EventChallengeController instance, so skipping does nothing
 * without it. The tiles are built once in Start from the "level" progress and are not updated by
 * later frames.
 */
#include "rewards/events/EventDailyChallengeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/Template.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/NumberText.h"
#include "foundation/ui/WindowPunch.h"
#include "puzzle/level/GameClassRegistry.h"
#include "rewards/common/RewardServices.h"
#include "rewards/events/EventChallengeController.h"
#include "rewards/events/EventLevelItem.h"
#include "rewards/events/Events.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Rewards {

namespace {

void Show(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// A null component is passed on as a null object, which the other overload ignores, so unset scene
// fields need no test by the caller.
void Show(Engine::Component* c, bool on) { Show(c ? c->gameObject() : nullptr, on); }

void Punch(Engine::GameObject* window) {
    Dorvel::PunchWindow(window);
}

// Pads with zeros to three digits for the level id: 7 gives "007", 12 gives "012", and 1234 stays
// as it is.
std::string ThreeDigits(std::int64_t level) {
    std::string digits = std::to_string(level);
    return digits.size() < 3 ? std::string(3 - digits.size(), '0') + digits : digits;
}

}  // namespace

void EventDailyChallengeController::Describe(Engine::TypeBuilder& t) {
    using C = EventDailyChallengeController;
    t.Field("buttonPlay", &C::buttonPlay).Field("timerText", &C::timerText).Field("progressText", &C::progressText);
    t.Field("panelNext", &C::panelNext).Field("buttonSkip", &C::buttonSkip).Field("panelReward", &C::panelReward);
    t.Field("customMainVariable", &C::customMainVariable).Field("objectiveText", &C::objectiveText);
    t.Field("objectiveLocalizationId", &C::objectiveLocalizationId).Field("windowLevelSelect", &C::windowLevelSelect);
    t.Field("levelSelectProgressText", &C::levelSelectProgressText).Field("levelSelectScrollRect", &C::levelSelectScrollRect);
    t.Field("levelSelectContainer", &C::levelSelectContainer).Field("levelItem", &C::levelItem).Field("levelCount", &C::levelCount);
    t.Field("buttonLevelSelect", &C::buttonLevelSelect).Field("buttonLevelSelectClose", &C::buttonLevelSelectClose);
}

std::int64_t EventDailyChallengeController::Elapsed(const std::string& eventId) {
    // A timestamp of 0, as SkipWait leaves it, makes this the whole clock value, which counts as
    // waited out once that is a day or more.
    return Events::NowSeconds() - Events::GetProgressLong(eventId, "timestamp");
}

void EventDailyChallengeController::SkipWait(const std::string& eventId, std::int64_t level, const std::string& placement,
                                             bool levelAsLong) {
    auto* popup = EventChallengeController::Instance();
    if (!popup) return;
    // Without a flow for the game class the level id is just the three digits.
    auto flow = GameClassRegistry::LoadFlow(popup->gameClass);
    VideoRequest r;
    r.levelId = (flow ? flow->GetLevelIDPrefix() : "") + ThreeDigits(level);
    r.reason = r.resourceName = "skip_timer";
    r.quantity = 1;
    r.source = eventId;
    r.placement1 = r.placement2 = placement;
    // The window sends the level as a 32-bit number, a day tile as a 64-bit one: the same digits.
    r.level = levelAsLong ? level : static_cast<std::int32_t>(level);
    // The id and level are captured by value and the popup is looked up again, because it may be
    // gone by the time the video ends.
    RewardedVideo::Show(r, [eventId, level] {
        // The last argument keeps this from counting as main progress. The wait is cleared before
        // the popup is looked up, so the skip is kept even if no popup is left to start the level.
        Events::SetProgressLong(eventId, "timestamp", 0, false);
        if (auto* open = EventChallengeController::Instance()) open->Play(level);
    }, VideoMission{"Event", eventId, std::nullopt, std::nullopt});
}

void EventDailyChallengeController::Awake() {
    if (buttonSkip) buttonSkip->onClick.AddListener(this, [this] { NextChallenge(); });
    if (buttonLevelSelect) buttonLevelSelect->onClick.AddListener(this, [this] { ShowLevelSelect(); });
    if (buttonLevelSelectClose) buttonLevelSelectClose->onClick.AddListener(this, [this] { HideLevelSelect(); });
}

void EventDailyChallengeController::Start() {
    // Comes first, since all progress below and in Update is read under this id.
    if (auto* popup = EventChallengeController::Instance()) eventId = popup->eventId;
    const float p = Events::GetProgress(eventId, "level");
    if (panelNext) {
        Show(panelReward, p == 0);
        Show(panelNext, false);
        Show(buttonPlay, true);
    }
    if (levelSelectContainer && !levelItem.empty()) {
        // With 4 levels won, next is 5: tiles 1 to 4 stay as Init made them, 5 offers the video
        // and 6 onwards are locked. A fractional progress such as 4.5 matches no tile, so none
        // offers the video.
        const float next = p + 1.0f;
        for (std::int64_t i = 1; i <= levelCount; ++i) {
            Engine::GameObject* made = Engine::Templates::Instantiate(levelItem, levelSelectContainer->transform());
            auto* tile = made ? made->GetComponent<EventLevelItem>() : nullptr;
            // A template that can't be made or has no EventLevelItem is skipped, so tiles_ may
            // hold fewer than levelCount entries.
            if (!tile) continue;
            made->SetActive(true);
            tile->Init(i);
            if (next < static_cast<float>(i)) tile->Lock();
            else if (next == static_cast<float>(i)) tile->OfferWatchVideo();
            tiles_.push_back(tile);
        }
    }
    // Called by hand so that the texts and the play or waiting panel are right at once, replacing
    // the provisional state set above.
    Update();
}

void EventDailyChallengeController::Update() {
    const EventItem& item = Events::GetEvent(eventId);
    // The custom variable changes only the progress text; tiles, scrolling and the next level
    // still go by "level".
    const std::string main = customMainVariable.empty() ? "level" : customMainVariable;
    const std::string progress = Dorvel::NumberText::Float(Events::GetProgress(eventId, main)) + "/" +
                                 Dorvel::NumberText::Float(item.targetValue);
    if (progressText) progressText->SetText(progress);
    if (levelSelectProgressText) levelSelectProgressText->SetText(progress);
    if (objectiveText && !objectiveLocalizationId.empty())
        objectiveText->SetText(Dorvel::Localization::GetText(objectiveLocalizationId, {{"0", Dorvel::NumberText::Float(item.targetValue)}}));
    if (!panelNext) return;
    const std::int64_t e = Elapsed(eventId);
    // In whole seconds this means 86400 or more: at 86399 the panel still waits with 1 s left.
    const bool open = e > kWaitSeconds - 1;
    Show(panelNext, !open);
    Show(buttonPlay, open);
    if (!open && timerText) {
        // An elapsed time of 3600 leaves 82800 s. A timestamp ahead of the clock makes e negative
        // and the countdown longer than a day.
        const double left = std::max(0.0, static_cast<double>(kWaitSeconds - e));
        const std::int64_t r = static_cast<std::int64_t>(std::nearbyint(left));
        timerText->SetText(Events::Countdown(r));
    }
}

void EventDailyChallengeController::NextChallenge() {
    auto* popup = EventChallengeController::Instance();
    if (!popup) return;
    SkipWait(eventId, popup->NextLevel(), "daily_challenge", false);
}

void EventDailyChallengeController::ShowLevelSelect() {
    auto* popup = EventChallengeController::Instance();
    if (popup) Show(popup->window, false);
    Show(windowLevelSelect, true);
    Punch(windowLevelSelect);
    ScrollToNextDay();
    // The list is laid out on its first shown frame; the scroll is set again once it has been.
    StartCoroutine(ScrollWhenLaidOut());
}

void EventDailyChallengeController::ScrollToNextDay() {
    if (!levelSelectScrollRect) return;
    const auto won = static_cast<std::int64_t>(Events::GetProgress(eventId, "level"));
    // Tiles count as three to a row. With 4 won, level 5 lies in row 2 and the position is 1 - 0.5
    // / 9, about 0.94. Row 1 would give more than 1 and row 11 less than 0, so the result is
    // clamped.
    const float row = std::ceil((static_cast<float>(won) + 1.0f) / 3.0f);
    levelSelectScrollRect->SetVerticalNormalizedPosition(std::clamp(1.0f - (row - 1.5f) / 9.0f, 0.0f, 1.0f));
}

Engine::Task EventDailyChallengeController::ScrollWhenLaidOut() {
    co_await Engine::Wait::NextFrame();
    ScrollToNextDay();
}

void EventDailyChallengeController::HideLevelSelect() {
    Show(windowLevelSelect, false);
    // Brings back the popup window that ShowLevelSelect switched off; without this the player
    // would be left with neither window.
    if (auto* popup = EventChallengeController::Instance()) {
        Show(popup->window, true);
        Punch(popup->window);
    }
}

}  // namespace Water::Rewards
