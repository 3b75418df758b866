/*
 * Turns the events of a tap-only level into a win or a loss. OnItemSpawned sorts the items into
 * lists and attaches listeners; those listeners either call Lose or record a reached glass, and
 * OnUpdate reads the result to decide whether the level goes on. Once isLosing_ is set, OnUpdate
 * can no longer report a win. The lists and the clock belong to one attempt, while showHintOnRetry
 * and the view's retryCount are static, so they survive a reload and are reset here on a win.
 */
#include "modes/dontdrop/DontDropFlow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Template.h"
#include "modes/dontdrop/DontDropFlowView.h"
#include "modes/dontdrop/DontDropMissions.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/items/HotItem.h"
#include "puzzle/items/Label.h"
#include "puzzle/items/PhysicsHelpers.h"
#include "puzzle/items/WorldText.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelLimits.h"
#include "puzzle/water/Glass.h"
#include "puzzle/water/Pipe.h"
#include "rewards/challenges/ChallengeStore.h"

namespace Water::Flows {

namespace {

Views::DontDropFlowView* Screen() {
    GameController* game = GameController::Instance();
    return game ? dynamic_cast<Views::DontDropFlowView*>(game->view()) : nullptr;
}

bool IsCompleted() {
    GameController* game = GameController::Instance();
    return game && game->IsCompleted();
}

std::int64_t CurrentLevel() {
    GameController* game = GameController::Instance();
    return game ? game->CurrentLevel() : GameController::selectedLevel();
}

// Returns the objects that still exist, in their original order, so the result can be shorter than
// the list of references.
template <class T>
std::vector<T*> Live(const std::vector<Engine::WeakRef<T>>& refs) {
    std::vector<T*> out;
    for (const auto& r : refs)
        if (T* live = r.get()) out.push_back(live);
    return out;
}

}  // namespace

void DontDropFlow::OnInitialized() {
    if (GameController* game = GameController::Instance()) game->DisableTimer();
    if (DrawController* draw = DrawController::Instance()) draw->SetDrawMode(DrawController::DrawMode::Disabled);
    Rewards::ChallengeStore::LogPlayChallengeEvent();
}

void DontDropFlow::OnItemSpawned(Items::Item* item) {
    Engine::GameObject* go = item->gameObject();
    // Listeners live as long as the level object, which owns this rules object.
    LevelController* owner = LevelController::Instance();
    bool isGlass = false;
    // Both the name and the type must match for an item to be tracked as a pipe or glass. An item
    // named "Pipe" or "Glass" never reaches the custom-data branch, so Hint does not label it.
    if (go->name() == "Pipe") {
        if (auto* pipe = dynamic_cast<Items::Pipe*>(item)) {
            // The kill zone is off in this mode, so an endless pipe would fill the level for ever.
            if (pipe->data.waterCount < 0) pipe->data.waterCount = LevelLimits::kEndlessPipeDrops;
            pipe->isOpened = true;
            pipes_.push_back(pipe);
        }
    } else if (go->name() == "Glass") {
        if (auto* glass = dynamic_cast<Items::Glass*>(item)) {
            isGlass = true;
            glasses_.push_back(glass);
            if (auto* stopper = go->GetComponent<Items::Rigidbody2DStopper>())
                stopper->onDisabled.AddListener(owner, [this] { Glass_onDisabled(); });
        }
    } else if (dynamic_cast<Items::ICustomData*>(item)) {
        objects_.push_back(item);
    }
    // A glass taken away could never be reached, and without a clock the attempt would never end:
    // glasses stay where they are.
    if (!isGlass && go->GetComponent<Engine::Rigidbody2D>()) {
        auto* remover = go->AddComponent<Items::RemoveOnTouch>();
        remover->onRemoved.AddListener(owner, [this] { Item_onRemoved(); });
    }
    if (auto* hot = dynamic_cast<Items::HotItem*>(item))
        hot->onContact.AddListener(owner, [this](Engine::GameObject* other) { HotItem_onContact(other); });
}

// Puts the labels back after a reload, since they were children of the previous attempt's pieces,
// and tells the screen that the hint is already showing.
void DontDropFlow::OnReady() {
    if (!showHintOnRetry) return;
    Hint();
    if (Views::DontDropFlowView* screen = Screen()) screen->MarkHintShown();
}

// Pieces with empty text are skipped. Each call creates new labels without looking for existing
// ones, so calling it twice stacks two on a piece.
bool DontDropFlow::Hint() {
    bool made = false;
    for (Items::Item* object : Live(objects_)) {
        auto* data = dynamic_cast<Items::ICustomData*>(object);
        const std::string text = data ? data->GetCustomData() : "";
        if (text.empty()) continue;
        Engine::GameObject* label = Engine::Templates::Instantiate("Items/Label", object->transform());
        if (!label) continue;
        label->SetName("Label");
        // The label is a child of the piece, so local (0, 0) puts it on the piece's origin and it
        // follows when the piece moves.
        label->transform()->SetLocalPosition({0, 0});
        if (auto* l = label->GetComponent<Items::Label>(); l && l->text) l->text->SetText(text);
        made = true;
    }
    return made;
}

void DontDropFlow::Item_onRemoved() {
    if (LevelController* level = LevelController::Instance()) level->StartSimulation();
    if (Views::DontDropFlowView* screen = Screen()) {
        screen->HideTutorial();
        screen->PlayPopSound();
    }
}

void DontDropFlow::OnSimulationStarted() { DontDropMissions::Started(Views::DontDropFlowView::retryCount + 1); }

void DontDropFlow::HotItem_onContact(Engine::GameObject* go) {
    if (!go || IsCompleted()) return;
    // Before the first tap nothing the player did is judged: water that meets a hot surface while
    // the level waits would otherwise lose it on every reload, for ever.
    LevelController* level = LevelController::Instance();
    // Only drops depend on this flag; a glass that touches a hot surface before the first tap is
    // still recorded.
    const bool started = level && level->isSimulated();
    if (go->CompareTag("Drop")) {
        if (started) Lose();
        return;
    }
    auto* glass = go->GetComponentInParent<Items::Glass>();
    if (!glass) return;
    // Each glass may be recorded once, because OnUpdate compares list sizes. With two glasses, one
    // bouncing twice would otherwise give 2 of 2 and start the win clock.
    for (const auto& done : completedGlasses_)
        if (done.get() == glass) return;
    completedGlasses_.push_back(glass);
}

void DontDropFlow::Glass_onDisabled() {
    // A glass disabled after the win must not turn the result into a loss.
    if (!IsCompleted()) Lose();
}

void DontDropFlow::Lose() {
    if (isLosing_) return;
    // Set before anything else runs, so several drops landing together report one failure and
    // cause one retry.
    isLosing_ = true;
    DontDropMissions::Failed(Views::DontDropFlowView::retryCount + 1);
    if (Views::DontDropFlowView* screen = Screen()) screen->Retry();
    else if (GameController* game = GameController::Instance()) game->Retry();
}

BaseFlow::State DontDropFlow::OnUpdate() {
    if (isLosing_) return State::Progress;
    // Recorded glasses are never taken off the list, so once the sizes match the clock runs on
    // without a reset, even if a glass leaves the hot surface. Only a loss stops it.
    if (completedGlasses_.size() != glasses_.size()) return State::Progress;
    completedTime_ += Engine::Time::deltaTime();
    Views::DontDropFlowView* screen = Screen();
    if (completedTime_ < static_cast<float>(EvaluationDuration)) {
        // The screen gets the time left: after 1.2 s it is passed 1.8, and at 3 s the win follows.
        if (screen) screen->UpdateTimer(static_cast<float>(EvaluationDuration) - completedTime_);
        return State::Progress;
    }
    for (Items::Glass* glass : Live(glasses_)) glass->ForceSmile();
    if (screen) screen->HideTimer();
    // The attempt number comes from retryCount, so this must be sent before the counter is reset
    // below.
    DontDropMissions::Completed(Views::DontDropFlowView::retryCount + 1);
    // Read once, before the progress changes, so that both calls use the same number: winning
    // level 7 completes 7 and selects 8.
    const std::int64_t level = CurrentLevel();
    if (LevelDirectory* directory = LevelDirectory::Instance()) {
        directory->progress().CompleteLevel("dont_drop", level, 1, 0.0f);
        directory->progress().ChooseLevel("dont_drop", level + 1);
    }
    // Without this reset the next level would open with its labels already showing.
    showHintOnRetry = false;
    Views::DontDropFlowView::retryCount = 0;
    return State::Completed;
}

std::vector<Items::Glass*> DontDropFlow::Glasses() const { return Live(glasses_); }
std::vector<Items::Pipe*> DontDropFlow::Pipes() const { return Live(pipes_); }

}  // namespace Water::Flows
