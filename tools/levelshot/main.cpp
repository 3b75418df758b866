// levelshot [--out DIR] [--seconds S] FILE...
// Plays each level file headless by its own hint drawings and writes three screenshots per level:
// <name>-before.png (built, nothing drawn), <name>-pouring.png (1.5 s after the strokes) and
// <name>-end.png (won, or after S simulated seconds). Prints "<file> won|lost sim=<s>s" per level.
// With LEVELSHOT_TRACE set it also prints the strokes, the lines and the glasses' volume as it goes
// and writes <name>-later.png one second after the pouring shot (for tuning levels).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "tools/common/ToolSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/drawing/HintReplay.h"
#include "puzzle/drawing/Line.h"
#include "puzzle/water/Glass.h"
#include "puzzle/water/WaterDrop.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"

namespace {

constexpr const char* kUsage =
    "Usage: levelshot [--out DIR] [--seconds S] FILE...\n"
    "  --out DIR      folder for the screenshots (default .)\n"
    "  --seconds S    simulated seconds before the end shot of a level not yet won (default 40)\n";

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = ".";
    float seconds = 40;
    std::vector<std::string> files;
    ToolSupport::Arguments args(argc, argv, kUsage);
    while (args.Next()) {
        if (args.Is("--out")) out = args.Value();
        else if (args.Is("--seconds")) seconds = static_cast<float>(args.Number(0, 3600));
        else files.push_back(args.Positional());
    }
    if (args.stopped()) return args.exitCode();
    if (files.empty()) return args.Fail("no level files given");
    ToolSupport::QuietLog();
    std::filesystem::create_directories(out);
    ToolSupport::ScratchFolder data("levelshot");
    Waterline::GameOptions options;
    options.headless = true;
    options.dataDir = data.path().string();
    Waterline::GameApp app(options);
    ToolSupport::RestoreDefaultSignals();
    // Let the app finish its own start-up (first scene, services) before loading levels over it.
    app.Step(60);
    bool allWon = true;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::error_code ec;
        if (!in || std::filesystem::is_directory(file, ec)) {
            std::printf("%s not built (the file cannot be read)\n", file.c_str());
            allWon = false;
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string name = std::filesystem::path(file).stem().string();
        Water::GameController::SetGameInfo("main", 1);
        Water::GameController::SetLevelTextOverride(text.str(), file);
        Engine::SceneManager::LoadScene(Water::GameController::kSceneName);
        for (int i = 0; i < 30; ++i) {
            app.Step(1);
            auto* g = Water::GameController::Instance();
            if (g && (g->isReady() || g->setUpFailed())) break;
        }
        app.Step(5);
        app.SaveScreenshot((out / (name + "-before.png")).string());
        auto* level = Water::LevelController::Instance();
        if (!level) {
            std::printf("%s not built\n", file.c_str());
            allWon = false;
            continue;
        }
        bool won = false, failed = false;
        level->onCompleted.AddListener([&] { won = true; });
        level->onFailed.AddListener([&] { failed = true; });
        auto* replay = Engine::GameObject::Create("Level Shot")->AddComponent<Water::HintReplay>();
        replay->Begin();
        for (int i = 0; i < 3000 && !replay->done(); ++i) {
            app.Step(1);
            if (std::getenv("LEVELSHOT_TRACE") && i % 5 == 0) {
                auto* d = Water::DrawController::Instance();
                std::printf("replay frame %d strokes %d drawing %d current %d hints %zu lines %zu mouse %.0f %.0f held %d\n", i,
                            replay->strokesPlayed(), d->IsDrawing(), d->CurrentLine() != nullptr, d->hints().size(),
                            d->lines().size(), Engine::Input::mousePosition().x, Engine::Input::mousePosition().y,
                            Engine::Input::GetMouseButton(0));
            }
        }
        double start = Engine::Time::time();
        for (int k = 0; k < 90; ++k) {
            app.Step(1);
            if (std::getenv("LEVELSHOT_TRACE") && k % 15 == 0)
                for (auto& l : Water::DrawController::Instance()->lines())
                    if (l) std::printf("line %.3f %.3f rot %.2f sim %d cols %zu com %.3f %.3f mass %.3f I %.3f\n", l->rb->position().x, l->rb->position().y,
                                       l->rb->rotation(), l->rb->simulated(), l->colliders.size(), l->rb->worldCenterOfMass().x,
                                       l->rb->worldCenterOfMass().y, l->rb->mass(), l->rb->inertia());
        }
        app.SaveScreenshot((out / (name + "-pouring.png")).string());
        if (std::getenv("LEVELSHOT_TRACE")) { app.Step(60); app.SaveScreenshot((out / (name + "-later.png")).string()); }
        while (!won && !failed && Engine::Time::time() - start < seconds) {
            app.Step(1);
            if (std::getenv("LEVELSHOT_TRACE") && Engine::Time::frameCount() % 60 == 0) {
                std::printf("t %.1f drops %d", Engine::Time::time() - start, Water::WaterDrop::Count());
                for (auto* g : Engine::FindObjectsOfType<Water::Items::Glass>()) std::printf(" glass %.2f", g->Volume());
                std::printf("\n");
            }
        }
        if (won) app.Step(30);
        app.SaveScreenshot((out / (name + "-end.png")).string());
        std::printf("%s %s sim=%.2fs\n", file.c_str(), won ? "won" : "lost", Engine::Time::time() - start);
        allWon = allWon && won;
    }
    return allWon ? 0 : 1;
}
