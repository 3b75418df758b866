#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "economy/cosmetics/Cosmetics.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/host/QelController.h"
#include "foundation/prefs/SaveFile.h"
#include "foundation/ui/PopupAlert.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/drawing/Pencil.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/water/Glass.h"
#include "puzzle/water/WaterCamera.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;
namespace fs = std::filesystem;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("waterline-home-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { fs::remove_all(path); }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
        fs::remove(fs::path(path.string() + ".prefs.json"), ec);
    }
};

// Steps the level scene in; every frame on which a level scene exists but is not built yet must be
// hidden behind an opaque fade.
bool StepIntoLevel(Testing::GameHarness& game, int frames, int& unhiddenFrames) {
    for (int i = 0; i < frames && !LevelReady(); ++i) {
        game.Step();
        auto* g = Water::GameController::Instance();
        auto* fade = Water::PanelFade::InstanceIfAlive();
        bool covered = fade && fade->overlay && fade->overlay->activeSelf() && fade->alpha() >= 1.0f;
        if (g && !g->isReady() && !covered) ++unhiddenFrames;
    }
    return LevelReady();
}

// A first launch plays level 1 at once; once it is won, the next launch shows the home screen with
// the level counter, and Play opens level 2 behind the fade on top of the home scene.
TEST(HomeScreen, FirstLaunchPlaysLevelOneThenTheHomeScreenOpensTheNext) {
    Folder folder;
    {
        Testing::GameHarness game(HomeRun(folder.path.string()));
        int unhidden = 0;
        ASSERT_TRUE(StepIntoLevel(game, 600, unhidden));
        EXPECT_EQ(unhidden, 0);
        EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 1);
        EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded("Main")) << "the home scene stays loaded under the level";
        EXPECT_EQ(Engine::SceneManager::sceneCount(), 2);
        auto& progress = Water::LevelDirectory::Instance()->progress();
        progress.CompleteLevel(1, 3, 0.0f);
        progress.ChooseLevel(2);
        game.Close();
    }
    Testing::GameHarness game(HomeRun(folder.path.string()));
    ASSERT_TRUE(StepUntil(game, HomeShown, 600));
    EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Game"));
    auto* home = Water::MainController::Instance();
    int count = Water::LevelDirectory::Instance()->catalog().LevelCount();
    EXPECT_EQ(home->levelText->text(), "2/" + std::to_string(count));

    Click(game, home->buttonPlay->gameObject());
    int unhidden = 0;
    ASSERT_TRUE(StepIntoLevel(game, 200, unhidden));
    EXPECT_EQ(unhidden, 0);
    EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 2);
    EXPECT_FALSE(home->canvas->activeSelf()) << "the home screen is switched off while the level shows";
    EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded("Main"));

    // Home unloads the level and brings the home screen back.
    Water::GameController::Instance()->Home();
    ASSERT_TRUE(StepUntil(game, HomeShown, 300));
    EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Game"));
}

// Escape on the home screen alone opens the quit box; twice stacks two boxes; "yes" saves and quits.
TEST(HomeScreen, BackOpensTheQuitBoxWhoseYesSavesAndQuits) {
    Folder folder;
    {
        Testing::GameHarness first(HomeRun(folder.path.string()));
        first.Step(2);  // the store opens with the first scene
        Water::LevelDirectory::Instance()->progress().CompleteLevel(1, 3, 0.0f);
        first.Close();
    }
    Testing::GameHarness game(HomeRun(folder.path.string()));
    ASSERT_TRUE(StepUntil(game, HomeShown, 600));
    fs::remove(folder.path / "save.dat");
    PressBack(game);
    ASSERT_TRUE(Water::PopupAlert::IsVisible());
    PressBack(game);
    EXPECT_EQ(Water::PopupAlert::Counter, 2);

    auto boxes = Engine::FindObjectsOfType<Water::PopupAlert>();
    ASSERT_EQ(boxes.size(), 2u);
    Engine::WeakRef<Water::PopupAlert> older(boxes[0]);
    Click(game, boxes[1]->buttons[0]->gameObject());  // the newer box lies on top; "NO" closes it alone
    EXPECT_EQ(Water::PopupAlert::Counter, 1);
    EXPECT_FALSE(game.app().runtime().quitRequested());
    ASSERT_TRUE(older);
    ASSERT_EQ(older->buttonTexts[1]->text(), "YES");
    Click(game, older->buttons[1]->gameObject());
    EXPECT_TRUE(game.app().runtime().quitRequested());
    Dorvel::SaveFile::Flush();  // the save is written in the background; the game's end waits for it
    EXPECT_TRUE(fs::exists(folder.path / "save.dat")) << "yes saves before quitting";
}

// With a level on top of the home scene, the back key leaves the level instead of offering to quit;
// on the home screen it then opens the quit box.
TEST(HomeScreen, BackOverALevelGoesHome) {
    Testing::GameHarness::Options o = Testing::GameHarness::WithoutDrawing();
    Testing::GameHarness game(o);
    ASSERT_TRUE(StepUntil(game, LevelReady, 300));
    PressBack(game);
    EXPECT_FALSE(Water::PopupAlert::IsVisible());
    ASSERT_TRUE(StepUntil(game, HomeShown, 600)) << "the first return home shows the preloader once";
    EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Game"));
    PressBack(game);
    EXPECT_TRUE(Water::PopupAlert::IsVisible());
}

}  // namespace

namespace {

// The home screen starts its music, which the music switch mutes, and a button click sounds once and
// punches the button.
TEST(HomeScreen, MusicPlaysAndAButtonClicks) {
    HomeAfterFirstWin home("home-sound");
    Testing::GameHarness& game = home.game();
    ASSERT_TRUE(StepUntil(game, HomeShown, 600));
    auto* audio = game.app().runtime().system<Engine::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    const std::string music = Engine::AudioClip::Load("Sounds/Music")->name();
    const std::string click = Engine::AudioClip::Load("Sounds/Click")->name();
    ASSERT_TRUE(StepUntil(game, [] { return !Dorvel::AudioManager::Instance()->isMusicTransitioning(); }, 300));
    ASSERT_TRUE(Dorvel::AudioManager::Instance()->currentMusic());
    EXPECT_EQ(Dorvel::AudioManager::Instance()->currentMusic()->name(), music);
    auto count = [&](const std::string& clip) {
        int n = 0;
        for (const auto& p : audio->played()) n += p.clip == clip;
        return n;
    };
    EXPECT_EQ(count(music), 1) << "the music starts once";
    EXPECT_EQ(count(click), 0);
    auto musicVolume = [&] {
        for (const auto& v : audio->voices())
            if (v.clip == music) return v.volume;
        return -1.0f;
    };
    EXPECT_GT(musicVolume(), 0.0f);
    Qel::QelController::Instance()->ToggleMuteMusic();  // the settings screen's music switch
    game.Step();
    EXPECT_EQ(musicVolume(), 0.0f) << "the music switch mutes the music";
    Qel::QelController::Instance()->ToggleMuteMusic();
    game.Step();

    Engine::GameObject* levels = Water::MainController::Instance()->buttonLevels->gameObject();
    ASSERT_TRUE(game.Tap("Levels"));
    EXPECT_EQ(count(click), 1) << "one click, one sound";
    EXPECT_TRUE(Engine::Tweens::IsTweening(levels)) << "the button is punched";
}

}  // namespace

namespace {

// Re-applying the skins dresses the home screen's glass and stream and, under them, the open level's
// glasses, water and pencil in what is equipped now.
TEST(HomeScreen, ReappliedSkinsReachTheHomeObjectsAndTheOpenLevel) {
    Testing::GameHarness game(Testing::GameHarness::WithoutDrawing());
    ASSERT_TRUE(StepUntil(game, LevelReady, 300));
    using Water::Cosmetics;
    const auto& glassSkin = Cosmetics::allGlasses().at(3);
    const auto& waterSkin = Cosmetics::allWaters().at(3);
    const auto& pencilSkin = Cosmetics::allPencils().at(3);
    ASSERT_NE(glassSkin.id, Cosmetics::GetUsedGlass().id);
    ASSERT_NE(pencilSkin.id, Cosmetics::GetUsedPencil().id);
    for (auto [type, id] : {std::pair{Cosmetics::Type::Glass, glassSkin.id}, std::pair{Cosmetics::Type::Water, waterSkin.id},
                            std::pair{Cosmetics::Type::Pencil, pencilSkin.id}}) {
        Cosmetics::UnlockItem(type, id, "", false);
        Cosmetics::UseItem(type, id);
    }
    auto* home = Water::MainController::Instance();
    home->UpdateObjects();

    const auto glassSprite = glassSkin.LoadGlassSprite();
    ASSERT_TRUE(home->glass && home->glass->glass);
    EXPECT_EQ(home->glass->glass->sprite(), glassSprite);
    ASSERT_NE(home->pipeStream, nullptr);
    EXPECT_EQ(home->pipeStream->startColor(), waterSkin.color);
    for (auto* glass : Engine::FindObjectsOfType<Water::Items::Glass>()) EXPECT_EQ(glass->glass->sprite(), glassSprite);
    ASSERT_NE(Water::WaterCamera::Instance(), nullptr);
    EXPECT_EQ(Water::WaterCamera::Instance()->color(), waterSkin.color);
    auto* draw = Water::DrawController::Instance();
    ASSERT_TRUE(draw && draw->pencil && draw->pencil->sprite);
    EXPECT_EQ(draw->pencil->sprite->sprite(), pencilSkin.LoadSprite());
}

}  // namespace
