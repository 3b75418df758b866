#include "rewards/race/RaceFloatingButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "rewards/race/RaceController.h"
#include "rewards/race/RaceTimerController.h"

namespace Water::Rewards {

void RaceFloatingButton::Describe(Engine::TypeBuilder& t) {
    using C = RaceFloatingButton;
    t.Field("timer", &C::timer).Field("rankText", &C::rankText).Field("particle", &C::particle);
    t.Field("buttonFinished", &C::buttonFinished).Field("button", &C::button).Field("content", &C::content);
}

void RaceFloatingButton::Awake() { Wire(); }

void RaceFloatingButton::Wire() {
    if (wired_ || !button) return;
    wired_ = true;
    button->onClick.AddListener(this, [this] { OnClick(); });
}

void RaceFloatingButton::Start() {
    if (particle) particle->SetActive(false);
    if (buttonFinished) buttonFinished->SetActive(false);
    UpdateUI(true);
}

void RaceFloatingButton::Update() { UpdateUI(false); }

void RaceFloatingButton::UpdateUI(bool force) {
    const float now = static_cast<float>(Engine::Time::unscaledTime());
    if (!force && now - lastUpdated < 1.0f) return;
    lastUpdated = now;
    // A joined race is read by the controller, made for it when no screen made it yet.
    RaceController* race = RaceController::HasJoined() ? RaceController::Instance() : RaceController::InstanceIfAlive();
    if (content) content->SetActive(RaceController::HasJoined() || RaceController::HasResult());
    if (race && race->PlayerLevels() && rankText) rankText->SetText(std::to_string(race->GetCurrentRank()));
    // Finished once the time of a race set up is up (a button made before any race shows its timer).
    const bool finished = RaceController::HasBeenSetup() && RaceController::TimeLeft() <= 0;
    if (timer) {
        if (finished) timer->Refresh();  // its last reading stays 00:00 under the finished look
        timer->gameObject()->SetActive(!finished);
    }
    if (particle) particle->SetActive(finished);
    if (buttonFinished) buttonFinished->SetActive(finished);
}

void RaceFloatingButton::OnClick() {
    if (RaceController* race = RaceController::Instance()) race->OpenFromWidget(content ? content : gameObject());
}

}  // namespace Water::Rewards
