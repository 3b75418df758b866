#include "puzzle/level/LevelNavigation.h"

#include "engine/core/SceneManager.h"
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

}  // namespace Water
