// Pictures of the race's panels, the level strip and the home button, for looking at: runs only with
// WATERLINE_SHOTS=DIR set (skipped otherwise), at 1080x1920 and 443x960.
#include <cstdlib>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/resources/Template.h"
#include "modes/standard/MainFlowView.h"
#include "puzzle/water/Glass.h"
#include "rewards/race/RaceTrackInGame.h"
#include "tests/rewards/race/RaceGame.h"

namespace {

using namespace RaceTesting;
using Dorvel::SecurePrefs;

// The parameter is the width and height of the window.
class RaceShots : public RaceGame, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        // The base comes first, so the clock is in place for its TearDown, which also runs after a
        // skip.
        RaceGame::SetUp();
        const char* dir = std::getenv("WATERLINE_SHOTS");
        // An empty value counts as unset. The skip leaves SetUp here and the test's body does not
        // run.
        if (!dir || !*dir) GTEST_SKIP() << "set WATERLINE_SHOTS=DIR to write the pictures";
        folder = dir;
        std::filesystem::create_directories(folder);
        // A requested video pays at once, so no ad has to play between pictures.
        Water::Rewards::RewardedVideo::show = [](const Water::Rewards::VideoRequest&, std::function<void()> paid) { paid(); };
    }
    Testing::GameHarness::Options Sized(Testing::GameHarness::Options o) {
        // Drawing is turned on whatever the given options say, as there would be no picture to
        // save without it.
        o.render = true;
        o.width = GetParam().first;
        o.height = GetParam().second;
        return o;
    }
    void Shot(const std::string& name) {
        // The size goes into the name, so the two runs do not overwrite each other:
        // race_offer_1080x1920.png beside race_offer_443x960.png.
        const std::string size = std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
        game->app().SaveScreenshot((folder / ("race_" + name + "_" + size + ".png")).string());
    }
    std::filesystem::path folder;
};

TEST_P(RaceShots, Panels) {
    Boot(Sized(ShellTesting::HomeRun()));
    RaceController* race = RaceController::Instance();
    race->ShowPanelJoin({});
    ASSERT_TRUE(StepUntil([&] { return Shown(race->panelJoinNoThanks); }, 60 * 4));
    // The refusal button is the wait's mark; the further frames let the panel settle before the
    // picture.
    game->Step(40);
    Shot("offer");
    Click(race->panelJoinButton);
    ASSERT_TRUE(StepUntil([&] { return !Shown(race->panelJoin) && ShellTesting::FadeIdle(); }, 60 * 4));
    // The pointer is taken anew, because JoinedRace destroys the controller that showed the offer.
    race = JoinedRace(15 * 60, 4);
    race->ShowPanelProgress();
    // Gives the cars time to glide to their places.
    game->Step(60 * 3);
    Shot("progress");
    race->ClosePanelProgress();
    // Storing a place directly spares running a race to its end; 2 shows the winning panel with
    // coins, 1 with the skins, 4 the losing panel.
    SecurePrefs::SetInt(RaceController::PrefsRaceResult, 2);
    race->ShowPanelResultImmediately(false);
    game->Step(60 * 3);
    Shot("win_second");
    race->ButtonClaim_OnClick();
    // The panel must be gone and the fade over before the next result is stored and shown.
    ASSERT_TRUE(StepUntil([&] { return !race->IsResultPanelShown() && ShellTesting::FadeIdle(); }, 60 * 5));
    SecurePrefs::SetInt(RaceController::PrefsRaceResult, 1);
    race->ShowPanelResultImmediately(false);
    game->Step(60 * 3);
    Shot("win_first");
    race->ButtonClaim_OnClick();
    ASSERT_TRUE(StepUntil([&] { return !race->IsResultPanelShown() && ShellTesting::FadeIdle(); }, 60 * 5));
    SecurePrefs::SetInt(RaceController::PrefsRaceResult, 4);
    race->ShowPanelResultImmediately(false);
    game->Step(60);
    Shot("lose");
}

TEST_P(RaceShots, StripAndHomeButton) {
    const std::filesystem::path data = folder / "data";
    std::filesystem::remove_all(data);
    {
        // This game only prepares the save, so it keeps the plain options and draws nothing for
        // the pictures.
        Testing::GameHarness first(ShellTesting::HomeRun(data.string()));
        first.Step();
        auto& progress = Water::LevelDirectory::Instance()->progress();
        for (int level = 1; level <= 2; ++level) progress.CompleteLevel(level, 3, 0.0f);
        progress.ChooseLevel(3);
        // JoinedRace steps the fixture's game, so the pointer is lent to the local one and cleared
        // again before that is closed.
        game = &first;
        JoinedRace(15 * 60, 4);
        game = nullptr;
        first.Close();
    }
    Boot(Sized(ShellTesting::HomeRun(data.string())));
    game->Step(70);
    Shot("home_button");
    const std::int64_t start = SecurePrefs::GetLong(RaceController::PrefsRaceStartTimestamp);
    // The race was 15 minutes old; another 3600 s makes 75, past its hour, and the button takes
    // its finished look.
    SecurePrefs::SetLong(RaceController::PrefsRaceStartTimestamp, start - 3600);
    game->Step(70);
    Shot("home_button_finished");
    // Put back because the strip pictured from the next game needs a race that is still running.
    SecurePrefs::SetLong(RaceController::PrefsRaceStartTimestamp, start);
    game = nullptr;
    // The old game goes before the next is built over the same folder.
    own.reset();
    // Plain options instead of HomeRun let this game open in a level, where the strip is shown.
    Testing::GameHarness::Options level = Sized(Testing::GameHarness::Options{});
    level.dataDir = data.string();
    level.settings["adMediationInitDelay"] = "0.1";
    Boot(level);
    ASSERT_TRUE(StepUntil([] { return ShellTesting::LevelReady(); }, 60 * 10));
    game->Step(90);
    Shot("strip");
    // The strip laid over the level's glass gives way to the floating button.
    auto* view = dynamic_cast<Water::Flows::Views::MainFlowView*>(Water::GameController::Instance()->view());
    auto* glass = Engine::FindObjectOfType<Water::Items::Glass>();
    ASSERT_TRUE(view && glass);
    Engine::GameObject* made =
        Engine::Templates::Instantiate(Water::Flows::Views::MainFlowView::kRaceStripTemplate, view->panelGame->transform());
    // The glass stands in the world and the strip on the screen, so the position is converted
    // before the strip is laid over it.
    made->GetComponentInChildren<Water::Rewards::RaceTrackInGame>()->transform()->SetPosition(
        Engine::Camera::main()->WorldToScreenPoint(glass->transform()->position()));
    game->Step(30);
    Shot("floating_button");
    game = nullptr;
    own.reset();
    // The save goes once its game is closed, leaving just the pictures in the folder.
    std::filesystem::remove_all(data);
}

// Both tests run once per size, one wide and one narrow.
INSTANTIATE_TEST_SUITE_P(Sizes, RaceShots, ::testing::Values(std::pair{1080, 1920}, std::pair{443, 960}));

}  // namespace
