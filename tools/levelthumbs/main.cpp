// levelthumbs [--out DIR] [--list LIST]
// Renders the built-in preview of every level of a level list (default "Levels/main/list_control"):
// each level is built headless, left to settle for a moment without drawing, and captured through the
// level camera's thumbnail capturer into DIR/<level name>.png (default resources/Levels/main/Thumbs).
// Prints one line per level: "<name> ok|failed".
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "app/GameApp.h"
#include "tools/common/ToolSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelList.h"
#include "puzzle/level/ThumbnailCapturer.h"

namespace {

template <class Done>
bool StepUntil(Waterline::GameApp& app, Done done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) app.Step(1);
    return done();
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    std::string listPath = "Levels/main/list_control";
    ToolSupport::Arguments args(argc, argv,
                                "Usage: levelthumbs [--out DIR] [--list LIST]\n"
                                "  --out DIR    folder for the previews (default the list's Thumbs folder)\n"
                                "  --list LIST  level list resource (default Levels/main/list_control)\n");
    while (args.Next()) {
        if (args.Is("--out")) out = args.Value();
        else if (args.Is("--list")) listPath = args.Value();
        else args.Fail("unexpected argument " + args.Positional());
    }
    if (args.stopped()) return args.exitCode();
    ToolSupport::QuietLog();
    Waterline::GameOptions options;
    options.headless = true;
    // A fresh folder every run: a save left by an earlier run would change what the levels show.
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("waterline-levelthumbs-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    options.dataDir = data.string();
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
            std::filesystem::remove(folder.string() + ".prefs.json", ec);
        }
    } cleanup{data};
    Waterline::GameApp app(options);
    ToolSupport::RestoreDefaultSignals();
    auto list = Water::LevelList::FromResource(listPath);
    if (!list) return 1;
    if (out.empty()) out = Engine::Resources::Root() / "Levels" / list->levelClass / "Thumbs";
    std::filesystem::create_directories(out);

    int failures = 0;
    for (std::int64_t n = 1; n <= list->LevelCount(); ++n) {
        std::string name = *list->GetLevelName(n);
        auto text = list->LoadLevel(n);
        bool ok = false;
        if (text) {
            StepUntil(app, [] { return !Engine::SceneManager::IsLoadPending(); }, 30);
            Water::GameController::SetGameInfo("main", n);
            Water::GameController::SetLevelTextOverride(*text);
            Engine::SceneManager::LoadScene(Water::GameController::kSceneName, Engine::LoadSceneMode::Single);
            StepUntil(app, [] {
                auto* g = Water::GameController::Instance();
                return g && (g->isReady() || g->setUpFailed());
            }, 60);
            app.Step(10);  // the pieces settle into their first frame
            if (auto* capturer = Water::ThumbnailCapturer::Instance())
                if (auto texture = capturer->CaptureNow(Water::ThumbnailCapturer::Framing::LevelContent)) ok = texture->image().SavePNG((out / (name + ".png")).string());
        }
        std::printf("%s %s\n", name.c_str(), ok ? "ok" : "failed");
        if (!ok) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
