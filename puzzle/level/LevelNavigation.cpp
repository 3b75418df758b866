#include "puzzle/level/LevelNavigation.h"

#include "engine/core/SceneManager.h"
#include "foundation/ui/PanelFade.h"
#include "puzzle/level/GameClassRegistry.h"
#include "puzzle/level/GameController.h"

namespace Water {

void LevelNavigation::ReloadGameScene() {
    if (hooks_.reloadGameScene) {
        hooks_.reloadGameScene();
        return;
    }
    GameController::previousScene.clear();
    Engine::SceneManager::LoadScene(GameController::kSceneName, Engine::LoadSceneMode::Single);
}

void LevelNavigation::ReloadGameScene(const std::string& levelClass, std::int64_t level) {
    // A level with no rules has no Home or Retry: the level on screen stays, and a fade its caller
    // raised for the change goes again.
    if (!GameClassRegistry::CanPlay(levelClass)) {
        PanelFade::Hide();
        return;
    }
    if (hooks_.reloadGameSceneWith) {
        hooks_.reloadGameSceneWith(levelClass, level);
        return;
    }
    GameController::SetGameInfo(levelClass, level);
    Engine::SceneManager::LoadScene(GameController::kSceneName, Engine::LoadSceneMode::Single);
}

void LevelNavigation::ReturnHome() {
    if (hooks_.returnHome) hooks_.returnHome();
}

bool LevelNavigation::LeaveGameScene() {
    if (!Engine::SceneManager::IsSceneLoaded(GameController::kHomeSceneName)) {
        Engine::SceneManager::LoadScene(GameController::kHomeSceneName, Engine::LoadSceneMode::Single);
        return false;
    }
    Engine::SceneManager::UnloadSceneAsync(GameController::kSceneName);
    return true;
}

}  // namespace Water
