/*
 * Carries a level attempt from scene start to retry or exit. Start launches the SetUp coroutine,
 * which runs BeginSetUp, takes the text from the override or the catalog and passes it to
 * FinishSetUp. Update then watches the clock and the back key, while the level controller's events
 * bring in completion and failure. The instance flags describe this attempt and isRetrying_ is not
 * cleared again, so a retry relies on the scene reload for a fresh controller. The static members
 * carry the chosen class, level and hint wish across that reload.
 */
#include "puzzle/level/GameController.h"

#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/resources/Template.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/host/QelController.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/GlobalLoadingView.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/ScreenStack.h"
#include "puzzle/level/BaseFlowView.h"
#include "puzzle/level/GameClassRegistry.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelNavigation.h"
#include "puzzle/level/LevelTracking.h"
#include "puzzle/level/SpawnedObjects.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/water/Pipe.h"

namespace Water {

void GameController::Describe(Engine::TypeBuilder& t) {
    t.Field("simulationMaxDuration", &GameController::simulationMaxDuration_);
    t.Field("simulationMinResetDuration", &GameController::simulationMinResetDuration_);
}

void GameController::ResetRunState() {
    selectedGameClass_ = "main";
    selectedLevel_ = 1;
    gameInfoSet_ = false;
    levelTextOverride_.reset();
    sourceNameOverride_.clear();
    previousScene.clear();
    showHintOnRetry = false;
}

void GameController::SetGameInfo(std::string gameClass, std::int64_t level) {
    selectedGameClass_ = std::move(gameClass);
    selectedLevel_ = level;
    gameInfoSet_ = true;
}

// The number is padded to three digits behind the prefix of the rules object: level 7 gives "007"
// and level 1234 stays "1234". Without a level controller or rules object the prefix is empty.
std::string GameController::CurrentLevelID() const {
    std::string prefix;
    if (LevelController* level = level_.get(); level && level->flow()) prefix = level->flow()->GetLevelIDPrefix();
    char digits[32];
    std::snprintf(digits, sizeof digits, "%03lld", static_cast<long long>(currentLevel_));
    return prefix + digits;
}

// Before the simulation starts the elapsed time is 0, so the full duration is returned. With a
// limit of 5 s and 6 s elapsed the result is -1.
float GameController::TimeRemaining() const {
    LevelController* level = level_.get();
    return simulationMaxDuration_ - (level ? level->SimulationTime() : 0.0f);
}

void GameController::SetSimulationDurations(float maxDuration, float minResetDuration) {
    simulationMaxDuration_ = maxDuration;
    simulationMinResetDuration_ = minResetDuration;
}

// With the defaults of 5 s and 3 s, a call after 1.5 s finds 3.5 s left and restarts the clock. A
// call after 2 s finds exactly 3 s left and changes nothing, so from then on the clock runs out.
void GameController::TryToResetSimulationTimer() {
    if (TimeRemaining() > simulationMinResetDuration_)
        if (LevelController* level = level_.get()) level->ResetSimulationTimer();
}

void GameController::Start() {
    if (!setUpStarted_) StartCoroutine(SetUp());
}

// Does the part of the set-up that needs no level text. The order matters: the level number and
// source name must be known before messages can name the level, and the rules object must be in
// place before items are spawned.
void GameController::BeginSetUp() {
    setUpStarted_ = true;
    PanelFade::Hide();
    if (Dorvel::RemoteVars::IsRegistered(Dorvel::RemoteVars::ConvertLegacyId("game", "sim_max_duration")))
        SetSimulationDurations(Dorvel::RemoteVars::Get<float>("game", "sim_max_duration"),
                               Dorvel::RemoteVars::Get<float>("game", "sim_min_reset_duration"));
    SpawnedObjects::ApplyWaterColor();
    level_ = LevelController::Instance();
    if (!gameInfoSet_ && Dorvel::SecurePrefs::IsInitialized())  // no chooser yet: the current main level
        selectedLevel_ = LevelDirectory::Instance()->progress().CurrentLevel();
    // The number is copied so that a later SetGameInfo cannot renumber the running level. The
    // class is not copied: it is read from the static selection throughout.
    currentLevel_ = selectedLevel_;
    // The exchange leaves the static name empty, so it labels this text and not that of the next
    // level scene.
    if (levelTextOverride_) sourceName_ = std::exchange(sourceNameOverride_, std::string());
    LevelController* level = level_.get();
    if (!level) {
        FailSetUp("the scene has no level controller");
        return;
    }
    level->SetSourceName(SourceName());
    // LoadFlow may return null for a class without rules; the level controller accepts that and
    // skips its calls to the rules object.
    level->Initialize(GameClassRegistry::LoadFlow(selectedGameClass_));
    std::string viewPath = GameClassRegistry::LoadView(selectedGameClass_);
    // Without a screen template view_ stays null; the back key then calls Home of this class
    // directly and completion shows no result sequence.
    if (!viewPath.empty()) {
        if (Engine::GameObject* made = Engine::Templates::Instantiate(viewPath)) {
            view_ = made->GetComponent<Flows::Views::BaseFlowView>();
            if (auto* v = view_.get()) v->Initialize();
        }
    }
    level->onCompleted.AddListener(this, [this] { OnLevelCompleted(); });
    level->onFailed.AddListener(this, [this] { OnLevelFailed(); });
}

// The weak reference is read again because the level controller may have gone while the text was
// loading. isReady_ turns true only after the items are built and the rules object has been told
// through Ready.
void GameController::FinishSetUp(const std::string& levelText) {
    LevelController* level = level_.get();
    if (!level) return;
    if (!level->Deserialize(levelText)) {
        FailSetUp("the level text holds more than a level may");
        return;
    }
    level->Ready();
    GlobalLoadingView::Hide();
    isReady_ = true;
    LevelTracking::LevelReady();
    DrawController* draw = DrawController::Instance();
    if (draw && showHintOnRetry && !draw->IsTutorial()) draw->Hint();
    // The wish is spent here even when no hint was shown, so it cannot carry over to a later
    // level.
    showHintOnRetry = false;
}

void GameController::FailSetUp(const std::string& why) {
    // The player must never be left behind an overlay: the level stays empty and the screen's
    // Home and Retry still work, and the loading overlay goes with the failure.
    setUpFailed_ = true;
    showHintOnRetry = false;
    GlobalLoadingView::Hide();
    Engine::Log::Error("The level " + SourceName() + " could not be set up: " + why + ".");
}

std::string GameController::SourceName() const {
    if (!sourceName_.empty()) return sourceName_;
    return selectedGameClass_ + " level " + std::to_string(currentLevel_);
}

Engine::Task GameController::SetUp() {
    BeginSetUp();
    if (setUpFailed_) co_return;
    if (levelTextOverride_) {
        // The text is moved out and the override reset before building, so the next level scene
        // loads its file again unless a new override is set.
        std::string text = std::move(*levelTextOverride_);
        levelTextOverride_.reset();
        FinishSetUp(text);
        co_return;
    }
    LevelCatalog& catalog = LevelDirectory::Instance()->catalog();
    GlobalLoadingView::Show();
    auto request = catalog.LoadLevelAsync(selectedGameClass_, currentLevel_);
    // The coroutine pauses here while Update keeps running, so the code there must cope with a
    // level that has no items yet.
    co_await request.operation;
    if (!request.result->has_value()) {
        // A level outside its list has no path at all, and the message then shows "?".
        auto path = catalog.LevelPath(selectedGameClass_, currentLevel_);
        FailSetUp("the level file \"" + path.value_or("?") + "\" is missing");
        co_return;
    }
    FinishSetUp(**request.result);
}

void GameController::Update() {
    if (retryHalted_ && !PanelFade::isFading() && Engine::SceneManager::sceneCount() <= 2) {
        retryHalted_ = false;
        // isRetrying_ is already true from the call that was put off, so this one passes over the
        // fade check and does the reload.
        Retry();
    }
    LevelTracking::PollGameplayStart();
    LevelController* level = level_.get();
    // The retry and completion flags keep an expired clock from firing again on each following
    // frame, or after a win.
    if (level && level->isSimulated() && !isRetrying_ && !isCompleted_ && !isTimerDisabled_ && TimeRemaining() <= 0) {
        // The hook runs first so that what it changes is in place before the retry or the mode's
        // own handler starts.
        GameClassRegistry::TimedOut(selectedGameClass_, level->flow());
        RunFailure();
    }
    // Back key: the screen's Home, unless a popup scene or panel lies over the level, a fade runs or
    // input is blocked.
    auto* host = Qel::QelController::Instance();
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape) && (!host || host->IsInputEnabled()) &&
        Engine::SceneManager::sceneCount() <= 2 && !PanelFade::isFading() && !ScreenStack::HasOverlay()) {
        if (auto* v = view_.get()) v->Home();
        else Home();
    }
}

void GameController::RunFailure() {
    if (customFailedRetry) {
        // Set before the handler runs, so that a completion, failure or time-out arriving while it
        // works is ignored.
        isRetrying_ = true;
        customFailedRetry();
    } else {
        Retry();
    }
}

// A win reported once a retry is under way is dropped. Otherwise drawing is switched off first,
// and isCompleted_ is set before the screen is told, which also stops the time-out check in
// Update.
void GameController::OnLevelCompleted() {
    if (isRetrying_) return;
    if (DrawController* draw = DrawController::Instance()) {
        draw->UpdateDrawings(true);
        draw->SetDrawMode(DrawController::DrawMode::Disabled);
    }
    isCompleted_ = true;
    LevelTracking::LevelCompleted();
    if (auto* v = view_.get()) v->OnCompleted();
}

void GameController::OnLevelFailed() {
    if (isRetrying_) return;
    RunFailure();
}

void GameController::Retry() {
    if (!isRetrying_) {
        isRetrying_ = true;
        if (PanelFade::isFading()) {  // the frame step carries it out once the fade is over
            retryHalted_ = true;
            return;
        }
    }
    // A retry of a won level is no failure.
    if (isCompleted_) LevelTracking::GameplayStopped();
    else LevelTracking::LevelFailed(*this);
    LevelDirectory::Instance()->progress().ChooseLevel(selectedGameClass_, currentLevel_);
    // The callback captures nothing and uses only static members and singletons, so it does not
    // depend on this controller still being alive when the fade calls it.
    PanelFade::ShowBlockingInput([] {
        SpawnedObjects::Clear();
        DrawController* draw = DrawController::Instance();
        // Read before the reload and kept in a static, since the drawing controller that knows the
        // answer belongs to the old attempt; FinishSetUp picks it up.
        showHintOnRetry = draw && draw->IsHintShown();
        LevelNavigation::ReloadGameScene();
    });
}

void GameController::Home() {
    LevelController* level = level_.get();
    // isFinished() also covers a level that ended in failure, so the rules object hears
    // OnAbandoned only for an attempt still open.
    const bool finished = isCompleted_ || (level && level->isFinished());
    if (level && !finished && level->flow()) level->flow()->OnAbandoned();
    // Leaving a won level abandons nothing.
    if (finished) LevelTracking::GameplayStopped();
    else LevelTracking::LevelAbandoned(*this);
    if (GameClassRegistry::onLeaveLevel) GameClassRegistry::onLeaveLevel();
    PanelFade::ShowBlockingInput([] {
        SpawnedObjects::Clear();
        // Copied because OnDestroy clears previousScene, and the unload started below leads there.
        std::string back = previousScene;
        if (!Engine::SceneManager::IsSceneLoaded(kHomeSceneName)) {
            // The level ran alone (started straight into "Game"): home is the home scene itself.
            Engine::SceneManager::LoadScene(kHomeSceneName, Engine::LoadSceneMode::Single);
            return;
        }
        Engine::SceneManager::UnloadSceneAsync(kSceneName);
        // A return target that is not in this build would leave the fade up over nothing: home instead.
        if (back.empty() || !Engine::SceneManager::CanLoad(back)) LevelNavigation::ReturnHome();
        else Engine::SceneManager::LoadScene(back, Engine::LoadSceneMode::Additive);
    });
}

void GameController::OnDestroy() {
    SceneSingleton::OnDestroy();
    // The screen was instantiated as an object of its own in BeginSetUp, so it is destroyed here
    // explicitly; the weak reference is null if it has already gone.
    if (auto* v = view_.get()) Engine::Destroy(v->gameObject());
    previousScene.clear();
}

}  // namespace Water
