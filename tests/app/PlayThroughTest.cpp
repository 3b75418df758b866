#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "foundation/prefs/SecurePrefs.h"
#include "modes/standard/FillBonusPanel.h"
#include "modes/standard/MainFlowView.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "tests/support/GameHarness.h"

namespace {

// Steps until the condition holds or the frame budget runs out.
template <class Pred>
bool StepUntil(Testing::GameHarness& game, Pred done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) game.Step();
    return done();
}

// Drags the pointer along a world polyline, as a player's finger would.
void Drag(Testing::GameHarness& game, const std::vector<Engine::Vec2>& world) {
    auto screen = [](Engine::Vec2 p) { return Engine::Camera::main()->WorldToScreenPoint(p); };
    Engine::Input::InjectPointerDown(screen(world.front()));
    game.Step();
    for (size_t i = 1; i < world.size(); ++i)
        for (int k = 1; k <= 10; ++k) {
            Engine::Input::InjectPointerMove(screen(Engine::Vec2::Lerp(world[i - 1], world[i], k / 10.0f)));
            game.Step();
        }
    Engine::Input::InjectPointerUp(screen(world.back()));
    game.Step();
}

// The whole road of a first launch: the game boots into its first level, a drawn line wins it, the
// stars are stored, the next level loads, and a second launch over the same folder goes on from there.
TEST(PlayThrough, AFirstLevelIsWonByDrawingAndTheProgressSurvivesARelaunch) {
    // A folder of the test's own: the first harness must not remove it when it goes.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("waterline-playthrough-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Testing::GameHarness::Options options;
    options.dataDir = folder.string();
    {
        Testing::GameHarness game(options);
        ASSERT_TRUE(StepUntil(game, [] { auto* g = Water::GameController::Instance(); return g && g->isReady(); }, 120));
        EXPECT_EQ(Water::GameController::selectedLevel(), 1);
        Water::LevelController* level = Water::LevelController::Instance();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->metadata(), nullptr);
        ASSERT_FALSE(level->metadata()->data.hints.empty());
        // The player draws along the first hint's points, placed and turned as the hint shows them.
        const auto& hint = level->metadata()->data.hints.front();
        std::vector<Engine::Vec2> path;
        for (Engine::Vec2 p : hint.points)
            path.push_back(Engine::Vec2{hint.position.x, hint.position.y} + Engine::Vec2::Rotate(p, hint.rotation));
        Drag(game, path);
        EXPECT_TRUE(level->isSimulated()) << "the end of the first stroke starts the water";

        auto& progress = Water::LevelDirectory::Instance()->progress();
        ASSERT_TRUE(StepUntil(game, [&] { return progress.GetLevelStars(1) > 0; }, 60 * 20));
        EXPECT_EQ(progress.GetLevelStars(1), 3);
        // The first win pours into the bottle and offers coins for a video; declined, the result shows
        // its stars, then Next opens the next level.
        auto* view = dynamic_cast<Water::Flows::Views::MainFlowView*>(Water::GameController::Instance()->view());
        ASSERT_NE(view, nullptr);
        auto click = [&](Engine::GameObject* go) {
            const Engine::Vec2 at = go->transform()->position();
            Engine::Input::InjectPointerDown(at);
            game.Step();
            Engine::Input::InjectPointerUp(at);
            game.Step();
        };
        Engine::GameObject* decline = view->fillBonus()->panelFillBonusButtonClaimCoinsDecline->gameObject();
        ASSERT_TRUE(StepUntil(game, [&] { return decline->activeInHierarchy(); }, 60 * 12));
        game.Step(30);  // it pops in
        click(decline);
        ASSERT_TRUE(StepUntil(game, [&] { return view->resultSequenceDone(); }, 60 * 15));
        EXPECT_EQ(view->starsRevealed(), 3);
        click(view->buttonNextLevel->gameObject());
        ASSERT_TRUE(StepUntil(game, [] { return Water::GameController::selectedLevel() == 2; }, 60 * 5))
            << "Next opens the next level";
        game.Close();  // a window close: the host saves on pause and focus loss
    }
    ASSERT_TRUE(std::filesystem::exists(folder / "save.dat"));
    // Nothing of the first run may linger in memory: the second run must read it from the file.
    Dorvel::SecurePrefs::Clear();
    Testing::GameHarness game(options);
    ASSERT_TRUE(StepUntil(game, [] { auto* g = Water::GameController::Instance(); return g && g->isReady(); }, 120));
    EXPECT_EQ(Water::LevelDirectory::Instance()->progress().GetLevelStars(1), 3);
    EXPECT_EQ(Water::LevelDirectory::Instance()->progress().CurrentLevel(), 2);
    std::filesystem::remove_all(folder);
    std::filesystem::remove(folder.string() + ".prefs.json");
}

// A line that catches no water: the level is lost and played again from the start, with nothing stored.
TEST(PlayThrough, ALostLevelIsPlayedAgain) {
    Testing::GameHarness game(Testing::GameHarness::WithoutDrawing());
    ASSERT_TRUE(StepUntil(game, [] { auto* g = Water::GameController::Instance(); return g && g->isReady(); }, 120));
    Engine::WeakRef<Water::GameController> first(Water::GameController::Instance());
    const std::int64_t playing = Water::GameController::selectedLevel();
    Water::LevelController* level = Water::LevelController::Instance();
    ASSERT_NE(level, nullptr);
    bool failed = false;
    level->onFailed.AddListener([&] { failed = true; });
    Drag(game, {{-4.5f, -8.0f}, {-3.5f, -8.0f}});  // a short stroke low in a corner, away from the water
    ASSERT_TRUE(level->isSimulated());
    const double startedAt = Engine::Time::time();
    // Drops stay at rest on the level's boards, so the rule never sees the water gone: the level is
    // lost by the clock, which runs out once the water has stopped moving.
    float remaining = 0;
    ASSERT_TRUE(StepUntil(game, [&] {
        if (auto* g = first.get()) remaining = g->TimeRemaining();
        return failed || !first;
    }, 60 * 40));
    EXPECT_FALSE(failed) << "timed out, not failed by the rule";
    EXPECT_LE(remaining, 0.02f) << "reloaded only when the clock ran out";
    EXPECT_GT(Engine::Time::time() - startedAt, 5.0) << "not before the water stopped";
    ASSERT_TRUE(StepUntil(game, [&] {
        auto* g = Water::GameController::Instance();
        return !first && g && g->isReady();
    }, 60 * 5)) << "a new level scene is built";
    EXPECT_EQ(playing, 1) << "a first launch plays the first level";
    EXPECT_EQ(Water::GameController::selectedLevel(), playing) << "the same level again";
    EXPECT_EQ(Water::LevelDirectory::Instance()->progress().GetLevelStars(playing), 0);
    EXPECT_FALSE(Water::LevelController::Instance()->isSimulated()) << "waiting for the first stroke again";
}

}  // namespace
