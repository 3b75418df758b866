/*
 * Runs a popup that starts the next level of an event. Play takes the level from the stored
 * progress, reloads the game scene with it and then closes the popup, while Escape and the close
 * button only close it. Once closed_ is set, neither Play nor Close does anything more.
 */
#include "rewards/events/EventChallengeController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/WindowPunch.h"
#include "puzzle/level/GameClassRegistry.h"
#include "puzzle/level/LevelNavigation.h"
#include "rewards/common/RewardServices.h"
#include "rewards/events/Events.h"

namespace Water::Rewards {

void EventChallengeController::Describe(Engine::TypeBuilder& t) {
    using C = EventChallengeController;
    t.Field("window", &C::window).Field("eventId", &C::eventId).Field("gameClass", &C::gameClass);
    t.Field("sceneName", &C::sceneName).Field("buttonPlay", &C::buttonPlay).Field("buttonClose", &C::buttonClose);
}

void EventChallengeController::Awake() {
    SceneSingleton::Awake();
    if (buttonPlay) buttonPlay->onClick.AddListener(this, [this] { Play(); });
    if (buttonClose) buttonClose->onClick.AddListener(this, [this] { Close(); });
}

void EventChallengeController::Start() {
    Dorvel::PunchWindow(window);
}

void EventChallengeController::Update() {
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) Close();
}

std::int64_t EventChallengeController::NextLevel() const {
    // Progress 4 gives level 5. A fractional 1.5 becomes 2.5 and rounds to 2, while 2.5 becomes
    // 3.5 and rounds to 4.
    return static_cast<std::int64_t>(std::nearbyint(Events::GetProgress(eventId, "level") + 1));
}

void EventChallengeController::Play() { Play(NextLevel()); }

void EventChallengeController::Play(std::int64_t level) {
    // A game class that can't be played leaves the popup open, so the player can still close it.
    if (closed_ || !GameClassRegistry::CanPlay(gameClass)) return;
    LevelNavigation::ReloadGameScene(gameClass, level);
    Close();
}

void EventChallengeController::Close() {
    if (closed_) return;
    closed_ = true;
    RewardServices::CloseScene(sceneName);
}

}  // namespace Water::Rewards
