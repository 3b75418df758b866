#include "tools/levelfuzz/QuickLevels.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "puzzle/level/GameClassRegistry.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/SpawnedObjects.h"

namespace ToolsLevelFuzz {

namespace {

constexpr const char* kGameClass = "main";
constexpr const char* kScreenless = "levelfuzz";

}  // namespace

QuickLevels::QuickLevels(std::function<void()> step, int simulatedFrames, int reloadEvery)
    : step_(std::move(step)), simulatedFrames_(simulatedFrames), reloadEvery_(reloadEvery) {}

void QuickLevels::LoadScene() {
    // The scene as the game loads it, around an empty level; the texts then take its place one by one.
    for (int i = 0; i < 30 && Engine::SceneManager::IsLoadPending(); ++i) step_();
    Water::SpawnedObjects::Clear();
    // The main rules under a class of its own, which has no level screen: the screen's frame work
    // would cost more than the level itself.
    if (const auto* main = Water::GameClassRegistry::Find(kGameClass)) Water::GameClassRegistry::Register(kScreenless, *main);
    Water::GameController::SetGameInfo(kScreenless, 1);
    Water::GameController::SetLevelTextOverride("", "levelfuzz");
    Engine::SceneManager::LoadScene(Water::GameController::kSceneName, Engine::LoadSceneMode::Single);
    for (int i = 0; i < 30 && Engine::SceneManager::IsLoadPending(); ++i) step_();
    for (int i = 0; i < 30; ++i) {
        Water::GameController* game = Water::GameController::Instance();
        if (game && (game->isReady() || game->setUpFailed())) break;
        step_();
    }
    sinceLoad_ = 0;
}

void QuickLevels::RemoveLevel() {
    Water::LevelController* level = Water::LevelController::Instance();
    if (!level) return;
    Water::SpawnedObjects::Clear();
    level->gameObject()->SetActive(false);
    Engine::Destroy(level->gameObject());
    // Carried out now, as at the end of a frame: the next level object must find none left.
    if (Engine::Runtime* runtime = Engine::Runtime::Current()) runtime->FlushDestroyed();
}

bool QuickLevels::Play(const std::string& text, const std::string& name) {
    Engine::Scene* scene = Engine::SceneManager::GetSceneByName(Water::GameController::kSceneName);
    if (!scene || !Water::GameController::Instance() || sinceLoad_ >= reloadEvery_) {
        LoadScene();
        scene = Engine::SceneManager::GetSceneByName(Water::GameController::kSceneName);
        if (!scene) return false;
    }
    ++sinceLoad_;
    RemoveLevel();
    Engine::GameObject* holder = Engine::GameObject::Create("Level", scene);
    auto* level = holder->AddComponent<Water::LevelController>();
    level->SetSourceName(name);
    level->Initialize(Water::GameClassRegistry::LoadFlow(kGameClass));
    bool built = level->Deserialize(text);
    if (built) {
        level->Ready();
        level->StartSimulation();
    }
    for (int i = 0; i < simulatedFrames_; ++i) step_();
    return built;
}

}  // namespace ToolsLevelFuzz
