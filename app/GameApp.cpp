#include "app/GameApp.h"
#include "app/UiStateDump.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/input/ScriptedInput.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "economy/EconomyTypes.h"
#include "foundation/FoundationExtrasTypes.h"
#include "modes/ModeTypes.h"
#include "foundation/host/FoundationSettings.h"
#include "foundation/host/QelController.h"
#include "foundation/host/UtcClock.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SaveFile.h"
#include "foundation/remote/RemoteVars.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelTypes.h"
#include "shell/AppController.h"
#include "shell/Boot.h"
#include "shell/MainController.h"

namespace Waterline {
namespace {

// Whole decimal numbers only: no sign for unsigned, no blanks, no trailing text, nothing past the type's
// range (strtoll would saturate silently and a run of "--frames 1e30" would never end).
template <class T>
bool parseWhole(std::string_view text, T& out) {
    if (text.empty() || text.front() == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

bool parseSize(std::string_view text, int& w, int& h) {
    auto x = text.find('x');
    return x != std::string_view::npos && parseWhole(text.substr(0, x), w) && parseWhole(text.substr(x + 1), h);
}

}  // namespace

std::string GameOptions::Usage() {
    return "Usage: waterline [options]\n"
           "  --headless          run without a window (software rendering, no sound device)\n"
           "  --frames N          run N frames, then quit as closing the window would\n"
           "  --screenshot PATH   write the last frame as a PNG picture\n"
           "  --ui-state PATH     write the interface state after the last frame as JSON (see README)\n"
           "  --data-dir DIR      the persistent data folder (default: $WATERLINE_DATA_DIR or XDG data home)\n"
           "  --input FILE        scripted pointer and key input (see README)\n"
           "  --seed N            seed of the game's random sources\n"
           "  --size WxH          window or surface size in pixels (default 540x960)\n"
           "  --scene NAME        start in this scene instead of the first one\n"
           "  --play CLASS:LEVEL  open this level of a game class at once (main:12); CLASS alone: the current level\n"
           "  --help              this text\n";
}

GameOptions GameOptions::Parse(int argc, char** argv) {
    GameOptions o;
    auto need = [&](int& i, const char* flag) -> const char* {
        if (i + 1 >= argc) {
            o.error = std::string("The option ") + flag + " needs a value.";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc && o.error.empty(); ++i) {
        std::string_view a = argv[i];
        std::int64_t n = 0;
        std::uint64_t seed = 0;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            if (const char* v = need(i, "--frames")) {
                if (!parseWhole(v, n) || n < 0) o.error = "--frames needs a whole number of frames from 0 to 9223372036854775807.";
                else o.frames = n;
            }
        } else if (a == "--seed") {
            if (const char* v = need(i, "--seed")) {
                if (!parseWhole(v, seed)) o.error = "--seed needs a whole number from 0 to 18446744073709551615.";
                else o.seed = seed;
            }
        } else if (a == "--screenshot") {
            if (const char* v = need(i, "--screenshot")) o.screenshotPath = v;
        } else if (a == "--ui-state") {
            if (const char* v = need(i, "--ui-state")) {
                if (*v == '\0') o.error = "--ui-state needs a file.";
                else o.uiStatePath = v;
            }
        } else if (a == "--data-dir") {
            if (const char* v = need(i, "--data-dir")) {
                // An empty folder would silently fall back to the player's real data folder.
                if (*v == '\0') o.error = "--data-dir needs a folder; an empty text names none.";
                else o.dataDir = v;
            }
        } else if (a == "--input") {
            if (const char* v = need(i, "--input")) {
                if (*v == '\0') o.error = "--input needs a file.";
                else o.inputScript = v;
            }
        } else if (a == "--play") {
            if (const char* v = need(i, "--play")) {
                std::string_view arg = v;
                auto colon = arg.find(':');
                o.playClass = std::string(arg.substr(0, colon));
                if (colon != std::string_view::npos && (!parseWhole(arg.substr(colon + 1), n) || n < 1))
                    o.error = "--play needs CLASS:LEVEL with a level of 1 or more, for example main:12.";
                else if (colon != std::string_view::npos)
                    o.playLevel = n;
                if (o.playClass.empty()) o.error = "--play needs a game class, for example main:12.";
            }
        } else if (a == "--scene") {
            if (const char* v = need(i, "--scene")) o.firstScene = v;
        } else if (a == "--size") {
            if (const char* v = need(i, "--size")) {
                int w = 0, h = 0;
                if (!parseSize(v, w, h) || w < 64 || h < 64 || w > 8192 || h > 8192)
                    o.error = "--size needs WIDTHxHEIGHT, for example 540x960.";
                else {
                    o.width = w;
                    o.height = h;
                }
            }
        } else {
            o.error = "Unknown option: " + std::string(a);
        }
    }
    return o;
}

GameApp::GameApp(GameOptions options, std::unique_ptr<Engine::ScriptedInput> script) : options_(std::move(options)) {
    Engine::RuntimeOptions ro;
    ro.headless = options_.headless;
    ro.width = options_.width;
    ro.height = options_.height;
    ro.fixedFrameTime = options_.headless ? 1.0 / 60.0 : 0.0;
    ro.seed = options_.seed;
    runtime_ = std::make_unique<Engine::Runtime>(ro);

    // Platform, input and sound first: everything made after them may read the data folder or play.
    Engine::Platform::SetDataDirOption(options_.dataDir);
    Engine::Platform::SetUrlLaunching(!options_.headless);
    Engine::Random::InitState(options_.seed);
    Engine::InputSystem::Options input;
    input.width = options_.width;
    input.height = options_.height;
    runtime_->AddSystem(std::make_unique<Engine::InputSystem>(input));
    if (!script && !options_.inputScript.empty()) script = Engine::ScriptedInput::FromFile(options_.inputScript);
    if (script) runtime_->AddSystem(std::move(script));
    Engine::AudioSystem::Options audio;
    audio.headless = options_.headless;
    runtime_->AddSystem(std::make_unique<Engine::AudioSystem>(audio));
    Engine::RegisterAudioTypes();
    // HTTP replies resume at the start of a frame, before anything reads them.
    Engine::NetSystem::Ensure(*runtime_);

    Engine::Templates::InstallSceneLoader();
    if (!runtime_->system<Engine::ResourceSystem>()) runtime_->AddSystem(std::make_unique<Engine::ResourceSystem>());
    Engine::RegisterRenderTypes();
    Engine::RenderSettings render;
    render.headless = options_.headless;
    render.width = options_.width;
    render.height = options_.height;
    if (options_.render) runtime_->AddSystem(std::make_unique<Engine::RenderSystem>(render));
    // The interface routes the pointer after input has been read, and draws over the cameras.
    Engine::RegisterUiTypes();
    runtime_->AddSystem(std::make_unique<Engine::UI::UiSystem>());
    runtime_->AddSystem(std::make_unique<Engine::TweenSystem>());
    // One physics world for the run; the level scene's pools come from the foundation types.
    Engine::PhysicsWorld::Install(*runtime_);
    Engine::RegisterPhysicsTypes();
    Water::RegisterFoundationExtrasTypes();
    Water::RegisterEconomyTypes();
    Water::RegisterLevelTypes();
    Water::Flows::RegisterModeTypes();
    Water::RegisterHostTypes();

    // Each game made is a launch: tunables are registered anew by its start-up, and no level choice
    // of an earlier game in the same process carries over.
    Dorvel::RemoteVars::Reset();
    Water::GameController::ResetRunState();
    Water::ResetBootRun();
    // Settings (store keys, service identifiers) are read once the data folder is known.
    Dorvel::FoundationSettings::LoadAndActivate();
    Dorvel::UtcClock::StartFromSetting();
    Dorvel::Localization::Load();

    // The first scene holds the application object and the service host, which live for the run, and
    // the home screen, which stays loaded while every other screen opens on top of it.
    Water::MainController::openedDirectly = !options_.playClass.empty();
    Engine::SceneManager::RegisterBuilder("Main", [play = options_.playClass, level = options_.playLevel](Engine::Scene& scene) {
        Water::CreateBootObjects(&scene);
        Engine::Templates::LoadScene(scene, "Main");
        if (play.empty()) return;
        Water::GameController::SetGameInfo(play, level > 0 ? level : Water::AppController::CurrentLevel());
        Engine::SceneManager::LoadScene(Water::GameController::kSceneName, Engine::LoadSceneMode::Additive);
    });
    Engine::SceneManager::LoadScene(options_.firstScene.empty() ? "Main" : options_.firstScene);
}

GameApp::~GameApp() {
    runtime_.reset();
    // The saves of the last frames are on disk before the game is gone.
    Dorvel::SaveFile::Flush();
}

Engine::Runtime& GameApp::runtime() { return *runtime_; }

void GameApp::Step(int frames) {
    for (int i = 0; i < frames && !runtime_->quitRequested(); ++i) runtime_->RunFrame();
}

bool GameApp::SaveScreenshot(const std::string& path) {
    auto* render = runtime_->system<Engine::RenderSystem>();
    return render && render->CaptureScreenshot(path);
}

int GameApp::Run() {
    runtime_->Run(options_.frames);
    // Read before the closing notices below change what shows.
    int result = 0;
    if (!options_.uiStatePath.empty() && !UiStateDump::Write(options_.uiStatePath)) result = 1;
    // However the run ended (frame count, window close, the game quitting), the game gets what a
    // closing window delivers: pause and focus loss (it saves there), then the quit notice.
    if (auto* input = runtime_->system<Engine::InputSystem>()) input->Close();
    if (!options_.screenshotPath.empty() && !SaveScreenshot(options_.screenshotPath)) {
        Engine::Log::Error("Could not write the screenshot " + options_.screenshotPath + ".");
        result = 1;
    }
    runtime_->SendQuit();
    // However the run ended (quit, window closed, SIGTERM), the saves written at its end are on disk.
    Dorvel::SaveFile::Flush();
    if (Qel::QelController::IsProgressUnsaved()) {
        Engine::Log::Error("The game's progress could not be saved (the reason is logged above).");
        result = 1;
    }
    return result;
}

int GameApp::Main(int argc, char** argv) {
    GameOptions options = GameOptions::Parse(argc, argv);
    if (options.help) {
        std::fputs(GameOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n%s", options.error.c_str(), GameOptions::Usage().c_str());
        return 2;
    }
    // Folders named on the command line are made one level deep at most: a typing error must not
    // leave a tree of new folders behind.
    auto parentMissing = [](const std::string& path) {
        std::filesystem::path parent = std::filesystem::absolute(path).parent_path();
        std::error_code ec;
        return !std::filesystem::exists(path, ec) && !std::filesystem::exists(parent, ec);
    };
    if (!options.dataDir.empty() && parentMissing(options.dataDir)) {
        std::fprintf(stderr, "--data-dir: the folder above %s does not exist.\n", options.dataDir.c_str());
        return 2;
    }
    if (!options.screenshotPath.empty() && parentMissing(options.screenshotPath)) {
        std::fprintf(stderr, "--screenshot: the folder of %s does not exist.\n", options.screenshotPath.c_str());
        return 2;
    }
    // What the run needs from outside is checked before anything starts: a script that cannot be read
    // and a data folder that cannot be written end the run here, with a message and nothing touched.
    std::unique_ptr<Engine::ScriptedInput> script;
    if (!options.inputScript.empty()) {
        std::string error;
        script = Engine::ScriptedInput::FromFile(options.inputScript, &error);
        if (!script) {
            std::fprintf(stderr, "--input: %s\n", error.c_str());
            return 2;
        }
    }
    Engine::Platform::SetDataDirOption(options.dataDir);
    std::string folderError;
    if (!Engine::Platform::CheckDataFolder(&folderError)) {
        std::fprintf(stderr, "%s\n", folderError.c_str());
        return 1;
    }
    GameApp app(std::move(options), std::move(script));
    return app.Run();
}

}  // namespace Waterline
