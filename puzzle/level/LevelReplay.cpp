#include "puzzle/level/LevelReplay.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/core/GameObject.h"
#include "foundation/host/QelController.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/drawing/StrokePlayer.h"
#include "puzzle/items/Item.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/water/Glass.h"
#include "puzzle/water/Pipe.h"
#include "puzzle/level/GameClassRegistry.h"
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

void Inject(Engine::InputEvent::Kind kind, Engine::Vec2 world) { InjectReplayPointer(kind, world); }

// Draws one hint as a pointer stroke; false when the level went away meanwhile (a failure or a
// time-out reloads the level scene, and with it the hint records this stroke was made from).
bool DrawStroke(const std::function<void()>& step, const Items::Metadata::Hint& hint, int steps,
                const std::function<bool()>& levelAlive) {
    if (hint.points.empty()) return true;
    Engine::Vec2 origin{hint.position.x, hint.position.y};
    auto world = [&](Engine::Vec2 p) { return origin + Engine::Vec2::Rotate(p, hint.rotation); };
    using Kind = Engine::InputEvent::Kind;
    Inject(Kind::PointerDown, world(hint.points.front()));
    step();
    // Walk the polyline in equal pieces so the drawing samples it as a person's drag would.
    int pieces = std::max(1, steps / static_cast<int>(std::max<size_t>(1, hint.points.size() - 1)));
    for (size_t i = 1; i < hint.points.size(); ++i) {
        Engine::Vec2 a = world(hint.points[i - 1]), b = world(hint.points[i]);
        for (int k = 1; k <= pieces; ++k) {
            if (!levelAlive()) {
                Inject(Kind::PointerUp, b);
                return false;
            }
            Inject(Kind::PointerMove, Engine::Vec2::Lerp(a, b, static_cast<float>(k) / pieces));
            step();
        }
    }
    Inject(Kind::PointerUp, world(hint.points.back()));
    step();
    step();
    return levelAlive();
}

// What makes a built level unwinnable before anything is drawn, or "".
std::string Problem(const LevelController& level) {
    // A balloon full of water is a source as much as a pipe is.
    int glasses = 0, sources = 0;
    for (Items::Item* item : level.gameObject()->GetComponentsInChildren<Items::Item>()) {
        if (dynamic_cast<Items::Glass*>(item)) ++glasses;
        if (dynamic_cast<Items::Pipe*>(item) || item->DropsHeld() > 0) ++sources;
    }
    if (glasses == 0 && sources == 0) return level.gameObject()->transform()->childCount() == 0 ? "the level holds no items"
                                                                                                 : "the level has no glass and no pipe";
    if (glasses == 0) return "the level has no glass";
    if (sources == 0) return "the level has no pipe";
    return "";
}

}  // namespace

namespace ReplayPointer {

bool Wait(const ReplayContext& context, int frames, const std::function<bool()>& done) {
    for (int i = 0; i < frames; ++i) {
        if (!context.levelAlive()) return false;
        if (done && done()) return true;
        context.step();
    }
    return context.levelAlive() && (!done || done());
}

bool Tap(const ReplayContext& context, Engine::Vec2 world, int holdFrames) {
    using Kind = Engine::InputEvent::Kind;
    if (!context.levelAlive()) return false;
    Inject(Kind::PointerDown, world);
    context.step();
    for (int i = 1; i < holdFrames && context.levelAlive(); ++i) context.step();
    Inject(Kind::PointerUp, world);
    context.step();
    return context.levelAlive();
}

bool Drag(const ReplayContext& context, Engine::Vec2 from, Engine::Vec2 to, int moves) {
    using Kind = Engine::InputEvent::Kind;
    if (!context.levelAlive()) return false;
    Inject(Kind::PointerDown, from);
    context.step();
    moves = std::max(1, moves);
    for (int k = 1; k <= moves; ++k) {
        if (!context.levelAlive()) {
            Inject(Kind::PointerUp, to);
            return false;
        }
        Inject(Kind::PointerMove, Engine::Vec2::Lerp(from, to, static_cast<float>(k) / moves));
        context.step();
    }
    Inject(Kind::PointerUp, to);
    context.step();
    return context.levelAlive();
}

}  // namespace ReplayPointer

LevelReplay::Result LevelReplay::Run(const std::function<void()>& step, const std::string& levelText, const Options& options) {
    Result result;
    // Let the game finish whatever it was loading (its first scene leads into a level of its own).
    StepUntil(step, [] { return !Engine::SceneManager::IsLoadPending(); }, 30);
    // A level replaced before its result finished (as replays one after another do) may leave the
    // result's short input block behind; the next level starts with input as a fresh game has it.
    if (auto* host = Qel::QelController::Instance()) host->EnableInput();
    GameController::SetGameInfo(options.gameClass, options.level);
    GameController::SetLevelTextOverride(levelText, options.sourceName);
    Engine::SceneManager::LoadScene(GameController::kSceneName, Engine::LoadSceneMode::Single);
    // The level of a previous replay is still there until the load runs: never take its objects.
    StepUntil(step, [] { return !Engine::SceneManager::IsLoadPending(); }, 30);
    StepUntil(step, [] {
        GameController* g = GameController::Instance();
        return g && (g->isReady() || g->setUpFailed());
    }, 30);
    // A failure or time-out reloads the level scene at any step: its objects are only ever reached
    // through handles, and the hints are copied before the first stroke.
    Engine::WeakRef<GameController> gameRef(GameController::Instance());
    Engine::WeakRef<LevelController> levelRef(LevelController::Instance());
    if (!gameRef || !levelRef || !gameRef->isReady()) {
        result.why = "the level could not be set up";
        return result;
    }
    result.built = true;
    result.why = Problem(*levelRef.get());
    step();
    auto levelAlive = [&] { return levelRef && gameRef && !gameRef->IsRetrying(); };
    const char* reloaded = "the level failed or timed out while its hints were drawn";
    if (!levelAlive()) {
        if (result.why.empty()) result.why = reloaded;
        return result;
    }

    if (!options.tutorialHints)
        if (DrawController* draw = DrawController::Instance()) draw->ClearHints();

    const GameClassRegistry::GameClass* gameClass = GameClassRegistry::Find(options.gameClass);
    const ReplayAnswer* answer = gameClass && gameClass->replay.play ? &gameClass->replay : nullptr;
    if (answer && options.drawHints) {
        ReplayContext context{step, levelAlive, levelRef.get(), options.strokeSteps};
        if (!answer->play(context)) {
            if (result.why.empty()) result.why = "the level failed or timed out while its answer was played";
            return result;
        }
    } else {
        std::vector<Items::Metadata::Hint> hints;
        if (options.drawHints && levelRef->metadata()) hints = levelRef->metadata()->data.hints;
        for (const auto& hint : hints)
            if (!DrawStroke(step, hint, options.strokeSteps, levelAlive)) {
                if (result.why.empty()) result.why = reloaded;
                return result;
            }
    }
    const std::function<int()> judge = gameClass ? gameClass->replay.judge : nullptr;
    const bool spans = gameClass && gameClass->replay.spansAttempts && judge;
    if (!levelAlive() && !spans) {
        if (result.why.empty()) result.why = reloaded;
        return result;
    }
    LevelController* level = levelRef.get();
    if (level && !level->isSimulated()) level->StartSimulation();

    double start = Engine::Time::time();
    // The outcome is shared with the listeners, which outlive this call when the level does.
    auto outcome = std::make_shared<int>(0);  // 1 won, 2 failed
    if (level && !spans) {
        level->onCompleted.AddListener([outcome] { *outcome = 1; });
        level->onFailed.AddListener([outcome] { *outcome = 2; });
    }
    const float maxSim = gameClass && gameClass->replay.maxSimSeconds > 0 ? std::max(options.maxSimSeconds, gameClass->replay.maxSimSeconds)
                                                                           : options.maxSimSeconds;
    int limit = static_cast<int>(maxSim * 60) + 60;
    StepUntil(step, [&] {
        if (spans) {
            if (*outcome == 0) *outcome = judge();
            return *outcome != 0 || Engine::Time::time() - start > maxSim;
        }
        GameController* g = gameRef.get();
        if (*outcome == 0 && judge && g && !g->IsRetrying()) *outcome = judge();
        return *outcome != 0 || !g || g->IsRetrying() || Engine::Time::time() - start > maxSim;
    }, limit);
    result.simSeconds = static_cast<float>(Engine::Time::time() - start);
    result.won = *outcome == 1;
    if (result.won) result.why.clear();
    else if (result.why.empty())
        result.why = *outcome == 2 ? "the level failed by its rules"
                     : spans || (gameRef && !gameRef->IsRetrying()) ? "the replay ran out of simulated time"
                                                          : "the level timed out";
    if (LevelController* l = levelRef.get(); result.won && l && l->flow()) result.stars = l->flow()->GetStarReceived();
    result.dropsInGlass = WaterDrop::Count();
    return result;
}

}  // namespace Water
