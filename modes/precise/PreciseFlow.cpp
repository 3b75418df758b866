/*
 * Runs one attempt at filling a glass with a single pour and judges it frame by frame. The pipe
 * and glass must have spawned before OnReady, which swaps the placeholder glass for the current
 * one; OnUpdate then drives the pipe, the countdown and the verdict. A dry pour, a short fill or a
 * drop on a hot item ends in Lose, which takes a life and then restarts the level or brings up the
 * revive panel. Level and lives are static and outlast the flow object, while the timers and flags
 * belong to one attempt.
 */
#include "modes/precise/PreciseFlow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "engine/ui/UiSystem.h"
#include "modes/precise/PreciseFlowView.h"
#include "modes/standard/MainServices.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/items/HotItem.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/SpawnedObjects.h"
#include "puzzle/water/Glass.h"
#include "puzzle/water/Pipe.h"
#include "rewards/challenges/ChallengeStore.h"

namespace Water::Flows {

namespace {

// Half the height of an object's own picture, unscaled; 0 without one.
float HalfHeight(Engine::GameObject& go) {
    auto* renderer = go.GetComponent<Engine::SpriteRenderer>();
    return renderer && renderer->sprite() ? renderer->sprite()->size().y / 2 : 0.0f;
}

}  // namespace

void PreciseFlow::ResetProgress() {
    currentLevel = 1;
    ResetLives();
}

int PreciseFlow::GlassCount() {
    LevelDirectory* directory = LevelDirectory::Instance();
    // At least 1 even without a directory or levels, because GlassTemplate uses the result as the
    // upper bound of a clamp whose lower bound is 1.
    return directory ? std::max(1, directory->catalog().GetLevelCount("precise")) : 1;
}

std::string PreciseFlow::GlassTemplate() {
    return "Items/Challenges/PreciseGlass" + std::to_string(std::clamp(currentLevel, 1, GlassCount()));
}

Views::PreciseFlowView* PreciseFlow::view() const {
    GameController* game = GameController::Instance();
    // Null when there is no game or its view is of another type, so callers test the result each
    // time.
    return game ? dynamic_cast<Views::PreciseFlowView*>(game->view()) : nullptr;
}

void PreciseFlow::OnInitialized() {
    if (DrawController* draw = DrawController::Instance()) draw->SetDrawMode(DrawController::DrawMode::Disabled);
    if (GameController* game = GameController::Instance()) game->DisableTimer();
    Rewards::ChallengeStore::LogPlayChallengeEvent();
}

void PreciseFlow::Prepare(Items::Glass& g) {
    g.data.disableTheme = true;
    g.data.manualSmile = true;
    g.data.manualExcited = false;
}

void PreciseFlow::OnItemSpawned(Items::Item* item) {
    if (!item) return;
    const std::string& name = item->gameObject()->name();
    if (name == "Pipe") {
        // A later item named "Pipe" replaces an earlier one; an item with the right name but
        // another type is ignored.
        if (auto* p = dynamic_cast<Items::Pipe*>(item)) pipe_ = p;
    } else if (name == "Glass") {
        if (auto* g = dynamic_cast<Items::Glass*>(item)) {
            Prepare(*g);
            glass_ = g;
        }
    }
    if (auto* hot = dynamic_cast<Items::HotItem*>(item))
        hot->onContact.AddListener(item, [this](Engine::GameObject* go) { HotItem_onContact(go); });
}

void PreciseFlow::OnReady() {
    // The simulation starts before the glass is looked up, so it runs even when the method returns
    // early below.
    if (LevelController* level = LevelController::Instance()) level->StartSimulation();
    Items::Glass* placeholder = glass_.get();
    if (!placeholder) {
        Engine::Log::Error("The Precise level has no glass named \"Glass\"; the attempt cannot be judged.");
        return;
    }
    Engine::GameObject& old = *placeholder->gameObject();
    if (Views::PreciseFlowView* v = view())
        if (Engine::Camera* camera = Engine::Camera::main())
            v->glassPosition = camera->WorldToScreenPoint(old.transform()->position());
    Engine::Transform* parent = old.transform()->parent();
    Engine::GameObject* made = Engine::Templates::Instantiate(GlassTemplate(), parent);
    auto* fresh = made ? made->GetComponent<Items::Glass>() : nullptr;
    if (!fresh) {
        if (made) Engine::Destroy(made);
        Engine::Log::Error("The glass template " + GlassTemplate() + " is missing; the placeholder glass is played.");
        return;
    }
    // The new glass stands where the placeholder stood: bottoms level.
    const Engine::Vec2 up{0, 1};
    // Moves from the old centre down to its bottom, then up by the new half height. With the old
    // centre at y = 1 and half heights of 0.5 and 0.8, the new centre is at 1 - 0.5 + 0.8 = 1.3.
    made->transform()->SetPosition(old.transform()->position() - up * HalfHeight(old) + up * HalfHeight(*made));
    Prepare(*fresh);
    Engine::Destroy(&old);
    glass_ = fresh;
}

void PreciseFlow::OnSimulationStarted() {
    if (Views::PreciseFlowView* v = view()) v->SendMission("missionStarted");
}

BaseFlow::State PreciseFlow::OnUpdate() {
    Items::Glass* g = glass_.get();
    Items::Pipe* p = pipe_.get();
    if (!isOpened_) {
        // A press on the interface does not count, so tapping a button cannot use up the only
        // pour.
        if (Engine::Input::GetMouseButtonDown(0) && !Engine::UI::EventSystem::IsPointerOverGameObject()) {
            isOpened_ = true;
            if (p) p->isOpened = true;
            if (Views::PreciseFlowView* v = view()) v->HideTutorial();
        }
        if (!isOpened_) return State::Progress;
    }
    // isClosed_ latches on the first frame without the button held, and nothing sets isOpened_
    // back, so a second press cannot reopen the pipe.
    if (!isClosed_ && !Engine::Input::GetMouseButton(0)) {
        isClosed_ = true;
        if (p) p->isOpened = false;
    }
    // A missing glass reads as volume 0 and ends in the dry branch, so g is not null in the code
    // after it.
    const float volume = g ? g->Volume() : 0.0f;
    if (volume <= 0) {
        dryTimer_ += Engine::Time::deltaTime();
        if (dryTimer_ > PourTimeLimit) Lose();
        return State::Progress;
    }
    // Each change of volume restarts the wait. If the last change was 1.2 seconds ago, timer_ is
    // 1.2 and remaining is 2.8, which the view shows as 3.
    if (volume != lastVolume_) {
        timer_ = 0;
        lastVolume_ = volume;
    } else {
        timer_ += Engine::Time::deltaTime();
    }
    const float remaining = std::max(0.0f, EvaluationDuration - timer_);
    if (Views::PreciseFlowView* v = view()) {
        // The first second of the wait stays hidden, so brief gaps between drops do not flash the
        // countdown.
        if (remaining <= 3 && !g->IsSmiling()) v->UpdateTimer(remaining);
        else v->HideTimer();
    }
    if (remaining > 0) return State::Progress;
    if (Views::PreciseFlowView* v = view()) v->HideTimer();
    // isLosing_ is tested too, so a glass that fills after a drop has touched a hot item cannot
    // turn the loss into a win.
    if (volume < 1 || isLosing_) {
        Lose();
        return State::Progress;
    }
    if (g->IsSmiling()) return State::Progress;
    g->ForceSmile();
    LevelDirectory::Instance()->progress().CompleteLevel("precise", 1, currentLevel, 0);
    return State::Completed;
}

void PreciseFlow::HotItem_onContact(Engine::GameObject* go) {
    GameController* game = GameController::Instance();
    // Drops that land on a hot item after the win no longer cost a life.
    if (game && game->IsCompleted()) return;
    if (go && go->CompareTag("Drop")) Lose();
}

void PreciseFlow::Lose() {
    // Several drops or an expired timer can report the same failure; the flag makes one attempt
    // cost one life.
    if (isLosing_) return;
    isLosing_ = true;
    --currentLives;
    GameController* game = GameController::Instance();
    if (currentLives <= 0) {
        MainServices::DisableInput();
        // The callback captures nothing and looks up the game and view again, since it does not
        // run as part of this call and must not rely on this flow still existing.
        MainServices::FadeShow([] {
            MainServices::FadeHide();
            MainServices::EnableInput();
            SpawnedObjects::Clear();
            if (LevelController* level = LevelController::Instance()) level->gameObject()->SetActive(false);
            GameController* g = GameController::Instance();
            if (auto* v = g ? dynamic_cast<Views::PreciseFlowView*>(g->view()) : nullptr) {
                v->HideTimer();
                v->ShowRevive();
            }
        });
        return;
    }
    if (game && game->IsRetrying()) return;
    if (Views::PreciseFlowView* v = view()) {
        // The event goes out before Retry, which raises the retry count that the attempt number is
        // built from.
        v->SendMission("missionFailed");
        v->Retry();
    }
}

}  // namespace Water::Flows
