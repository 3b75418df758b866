#include "modes/standard/MainFlowView.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "foundation/ui/PanelFade.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelNavigation.h"
#include "puzzle/level/LevelTracking.h"
#include "puzzle/level/ThumbnailCapturer.h"
#include "puzzle/level/SpawnedObjects.h"

namespace Water::Flows::Views {

void MainFlowView::Describe(Engine::TypeBuilder& t) { t.Field("nextLevelDelay", &MainFlowView::nextLevelDelay); }

void MainFlowView::OnCompleted() {
    GameController* game = GameController::Instance();
    LevelController* level = LevelController::Instance();
    if (!game || !level || !level->flow()) return;
    starsRecorded_ = level->flow()->GetStarReceived();
    LevelProgress& progress = LevelDirectory::Instance()->progress();
    std::int64_t n = game->CurrentLevel();
    progress.CompleteLevel(n, starsRecorded_, 0.0f);
    LevelTracking::MainResultRecorded();
    progress.ChooseLevel(n + 1);
    ResetRetryCounter();
    Engine::Log::Info("Main level " + std::to_string(n) + " won with " + std::to_string(starsRecorded_) + " stars.");
    // The player's own solution becomes the level's picture in the level browser.
    ThumbnailCapturer::CaptureLevelPreview(n, level->ThumbnailPrefix());
    StartCoroutine(NextLevelAfterPause());
}

Engine::Task MainFlowView::NextLevelAfterPause() {
    co_await Engine::Wait::For(nextLevelDelay);
    GameController* game = GameController::Instance();
    if (!game) co_return;
    int count = LevelDirectory::Instance()->catalog().LevelCount();
    std::int64_t next = game->CurrentLevel() + 1;
    if (count > 0 && next > count) next = 1;  // past the last level the list starts again
    PanelFade::ShowBlockingInput([next] {
        SpawnedObjects::Clear();
        LevelNavigation::ReloadGameScene("main", next);
    });
}

}  // namespace Water::Flows::Views
