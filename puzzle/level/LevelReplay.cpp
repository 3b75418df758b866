#include "puzzle/level/LevelReplay.h"

#include <algorithm>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/water/WaterDrop.h"

namespace Water {

namespace {

// Frames of the game until `done` or `limit` frames.
bool StepUntil(const std::function<void()>& step, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

Engine::Vec2 ToScreen(Engine::Vec2 world) {
    Engine::Camera* camera = Engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

void DrawStroke(const std::function<void()>& step, const Items::Metadata::Hint& hint, int steps) {
    if (hint.points.empty()) return;
    Engine::Vec2 origin{hint.position.x, hint.position.y};
    auto world = [&](Engine::Vec2 p) { return origin + Engine::Vec2::Rotate(p, hint.rotation); };
    Engine::Input::InjectPointerDown(ToScreen(world(hint.points.front())));
    step();
    // Walk the polyline in equal pieces so the drawing samples it as a person's drag would.
    for (size_t i = 1; i < hint.points.size(); ++i) {
        Engine::Vec2 a = world(hint.points[i - 1]), b = world(hint.points[i]);
        int pieces = std::max(1, static_cast<int>(steps / static_cast<int>(hint.points.size() - 1)));
        for (int k = 1; k <= pieces; ++k) {
            Engine::Input::InjectPointerMove(ToScreen(Engine::Vec2::Lerp(a, b, static_cast<float>(k) / pieces)));
            step();
        }
    }
    Engine::Input::InjectPointerUp(ToScreen(world(hint.points.back())));
    step();
    step();
}

}  // namespace

LevelReplay::Result LevelReplay::Run(const std::function<void()>& step, const std::string& levelText, const Options& options) {
    Result result;
    // Let the game finish whatever it was loading (its first scene leads into a level of its own).
    StepUntil(step, [] { return !Engine::SceneManager::IsLoadPending(); }, 30);
    GameController::SetGameInfo(options.gameClass, 1);
    GameController::SetLevelTextOverride(levelText);
    Engine::SceneManager::LoadScene(GameController::kSceneName, Engine::LoadSceneMode::Single);
    // The level of a previous replay is still there until the load runs: never take its objects.
    StepUntil(step, [] { return !Engine::SceneManager::IsLoadPending(); }, 30);
    StepUntil(step, [] {
        GameController* g = GameController::Instance();
        return g && (g->isReady() || g->setUpFailed());
    }, 30);
    GameController* game = GameController::Instance();
    LevelController* level = LevelController::Instance();
    if (!game || !level || !game->isReady()) return result;
    result.built = true;
    step();

    if (options.drawHints && level->metadata())
        for (const auto& hint : level->metadata()->data.hints) DrawStroke(step, hint, options.strokeSteps);
    if (!level->isSimulated()) level->StartSimulation();

    double start = Engine::Time::time();
    // The outcome is shared with the listeners, which outlive this call when the level does.
    auto outcome = std::make_shared<int>(0);  // 1 won, 2 failed
    level->onCompleted.AddListener([outcome] { *outcome = 1; });
    level->onFailed.AddListener([outcome] { *outcome = 2; });
    // A time-out or failure reloads the level scene: never touch its objects through raw pointers.
    Engine::WeakRef<GameController> gameRef(game);
    Engine::WeakRef<LevelController> levelRef(level);
    int limit = static_cast<int>(options.maxSimSeconds * 60) + 60;
    StepUntil(step, [&] {
        GameController* g = gameRef.get();
        return *outcome != 0 || !g || g->IsRetrying() || Engine::Time::time() - start > options.maxSimSeconds;
    }, limit);
    result.simSeconds = static_cast<float>(Engine::Time::time() - start);
    result.won = *outcome == 1;
    if (LevelController* l = levelRef.get(); result.won && l && l->flow()) result.stars = l->flow()->GetStarReceived();
    result.dropsInGlass = WaterDrop::Count();
    return result;
}

}  // namespace Water
