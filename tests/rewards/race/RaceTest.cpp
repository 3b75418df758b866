/*
 * Plays races in the running game and checks their whole course: the offer, joining, the rivals'
 * progress, the end by goal or by time, the payment and what reaches the save. Most tests put a
 * race or a result into the preferences and let the controller read it, then wait on panels by
 * stepping frames. Elapsed time comes from the stored start against a clock that stands still, so
 * ranks and countdowns are exact. Two tests run a first game to prepare a save and a second one
 * that continues from it.
 */
#include <unistd.h>

#include <filesystem>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/wallet/Wallet.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Template.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/SaveFile.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/PopupAlert.h"
#include "modes/standard/MainFlowView.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/water/Glass.h"
#include "rewards/race/RaceFloatingButton.h"
#include "rewards/race/RaceTimerController.h"
#include "rewards/race/RaceTrack.h"
#include "rewards/race/RaceTrackInGame.h"
#include "tests/rewards/race/RaceGame.h"
#include "tests/support/MainResult.h"

namespace {

using namespace RaceTesting;
using Dorvel::SecurePrefs;
using Water::Flows::Views::MainFlowView;

// What the save file on disk holds now: what a run killed at this moment leaves behind.
std::map<std::string, std::string> SavedOnDisk() {
    // Flushed first, so that the file read back holds the writes made so far.
    Dorvel::SaveFile::Flush();
    auto content = Dorvel::SaveFile::Load(Qel::QelController::Instance()->SaveFilePath());
    EXPECT_TRUE(content.ok());
    auto entries = SecurePrefs::DeserializeToDictionary(content.content);
    EXPECT_TRUE(entries);
    // An unreadable save has already failed the test above; the empty map just lets it go on to
    // its other checks.
    return entries ? *entries : std::map<std::string, std::string>{};
}

void LoseFocus(Testing::GameHarness& game) {
    // A frame follows each event, so the game handles the loss before the focus returns.
    Engine::Input::InjectWindowEvent(Engine::InputEvent::Kind::FocusLost);
    game.Step();
    Engine::Input::InjectWindowEvent(Engine::InputEvent::Kind::FocusGained);
    game.Step();
}

int Missions(const std::string& event) {
    int n = 0;
    for (const auto& sent : Qel::PublisherAnalytics::sent())
        if (sent.event == event && sent.name == "race") ++n;
    return n;
}

TEST_F(RaceGame, FifteenMinutesInTheRivalsStandWhereTheirRatesPutThemAndThePanelShowsIt) {
    Boot();
    RaceController* race = JoinedRace(15 * 60, 4);
    race->ShowPanelProgress();
    // Four seconds' worth of frames for the panel and its cars. The race's clock does not move
    // with them, which is why the timer below still reads exactly 45:00.
    game->Step(60 * 4);
    ASSERT_TRUE(Shown(race->panelProgress));
    ASSERT_NE(race->PlayerLevels(), nullptr);
    // At 900 s the rivals have run 1/2, 3/8, 3/10 and 1/4 of their ways. The first has 2 + 28 x
    // 0.5 = 16; the player's 4 is as stored.
    EXPECT_EQ(*race->PlayerLevels(), (RaceController::Data::Row{4, 16, 13, 13, 15}));
    EXPECT_EQ(race->GetCurrentRank(), 5);

    // The rows show places, first place first; the player's badge sits on the last row.
    const int levels[] = {16, 15, 13, 13, 4};
    ASSERT_EQ(race->panelProgressRaceTracks.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        Water::Rewards::RaceTrack* row = race->panelProgressRaceTracks[static_cast<std::size_t>(k)];
        // Rows are ordered by place while PlayerLevels is ordered by car, so 15 comes second here
        // and last there.
        EXPECT_EQ(row->level, levels[k]);
        EXPECT_EQ(row->levelText->text(), std::to_string(levels[k]) + " LEVELS");
        EXPECT_EQ(Shown(row->badge), k == 4) << "row " << k;
        EXPECT_NEAR(row->car->anchoredPosition().x, row->TargetX(), 2.0f) << "the car has glided to its place";
    }
    EXPECT_NEAR(race->panelProgressRaceTracks[0]->TargetX(),
                    race->panelProgressRaceTracks[0]->startingPosition +
                        (race->panelProgressRaceTracks[0]->finalPosition - race->panelProgressRaceTracks[0]->startingPosition) * 16 / 30,
                0.01f);
    auto* timer = race->panelProgress->GetComponentInChildren<Water::Rewards::RaceTimerController>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->timerText->text(), "45:00");

    // The back key closes the panel and nothing under it.
    const bool levelOpen = Water::GameController::Instance() != nullptr;
    // The key press must be used up by the panel: had it gone through, the level's scene would
    // have closed and changed the count.
    Escape();
    game->Step(10);
    EXPECT_FALSE(Shown(race->panelProgress));
    EXPECT_EQ(Water::GameController::Instance() != nullptr, levelOpen);
    EXPECT_EQ(Engine::SceneManager::sceneCount(), levelOpen ? 2 : 1);
}

TEST_F(RaceGame, SecondPlacePaysItsCoinsOnceAndTheDoubleOnceMoreNeverAThirdTime) {
    Boot();
    int videos = 0;
    // The ad reports its reward twice, as a faulty network may: the result still doubles once.
    Water::Rewards::RewardedVideo::show = [&videos](const Water::Rewards::VideoRequest& request, std::function<void()> paid) {
        ++videos;
        EXPECT_EQ(request.reason, "race_double_rewards");
        // The video pays the second 2000 alone, although the button shows the doubled total of
        // 4,000.
        EXPECT_EQ(request.quantity, 2000);
        paid();
        paid();
    };
    SecurePrefs::SetBool(RaceController::PrefsRaceHasOffered, true);
    // 4000 s is past the hour. The finished place is stored directly, so no race data is needed.
    SecurePrefs::SetLong(RaceController::PrefsRaceStartTimestamp, RaceController::CurrentTimestamp() - 4000);
    SecurePrefs::SetInt(RaceController::PrefsRaceId, 1);
    SecurePrefs::SetInt(RaceController::PrefsRaceResult, 2);
    const std::int64_t before = Water::Wallet::Coins();
    RaceController* race = RaceController::Instance();
    race->ShowPanelResultImmediately(false);
    // No frame is stepped between showing and this check, so the payment belongs to the call
    // itself.
    EXPECT_EQ(Water::Wallet::Coins(), before + 2000) << "paid as soon as it shows";
    // The result is cleared together with the payment, which keeps a restart from paying it a
    // second time.
    EXPECT_FALSE(RaceController::HasResult());
    EXPECT_EQ(Missions("missionCompleted"), 1);
    ASSERT_TRUE(Shown(race->panelWin));

    ASSERT_TRUE(StepUntil([&] { return Shown(race->panelWinDoubleButton) && Shown(race->panelWinClaimButton); }, 60 * 3));
    game->Step(30);
    EXPECT_EQ(race->panelWinRewardCoinsText->text(), "2,000");
    EXPECT_EQ(race->panelWinDoubleButtonCoinsText->text(), "4,000");
    Click(race->panelWinDoubleButton);
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(Water::Wallet::Coins(), before + 4000);
    // Stands for further taps while the panel is closing. Neither call may ask for a video or add
    // coins.
    race->ButtonClaimDouble_OnClick();
    race->ButtonClaim_OnClick();
    EXPECT_EQ(videos, 1) << "no second video is asked for";
    ASSERT_TRUE(StepUntil([&] { return !race->IsResultPanelShown() && ShellTesting::FadeIdle(); }, 60 * 6));
    EXPECT_FALSE(Qel::QelController::IsInputBlocked());

    // The result does not come back.
    race->ShowPanelResultImmediately(false);
    // With the result used up, even the double button's handler finds nothing to pay.
    race->ButtonClaimDouble_OnClick();
    game->Step(30);
    EXPECT_FALSE(race->IsResultPanelShown());
    EXPECT_EQ(Water::Wallet::Coins(), before + 4000);
    EXPECT_EQ(videos, 1);
}

TEST_F(RaceGame, FirstPlaceEquipsTheThreeSkinsAndFourthShowsTheLosePanel) {
    Boot();
    // Ten minutes in, the best rival has 11 + 19 / 6, so 14 levels, while the player needs one
    // more to reach 30.
    RaceController* race = JoinedRace(600, RaceController::LevelCount() - 1);
    const std::int64_t before = Water::Wallet::Coins();
    race->IncrementMainPlayerLevel();  // the goal before any rival
    // Reaching the goal turns the joined race into a stored result within the same call.
    EXPECT_FALSE(RaceController::HasJoined());
    ASSERT_EQ(RaceController::Result(), 1);
    race->ShowPanelResultImmediately(false);
    // First place is paid in skins, so the coin amount is 0 and there is nothing for a video to
    // double.
    EXPECT_EQ(race->currentRewardCoins, 0);
    EXPECT_EQ(Water::Wallet::Coins(), before);
    EXPECT_EQ(Water::Cosmetics::GetUsedGlass().id, "glass-39");
    EXPECT_EQ(Water::Cosmetics::GetUsedWater().id, "water-39");
    EXPECT_EQ(Water::Cosmetics::GetUsedPencil().id, "pencil-39");
    ASSERT_TRUE(StepUntil([&] { return Shown(race->panelWinClaimButton); }, 60 * 3));
    EXPECT_TRUE(Shown(race->panelWinRewardCosmetic));
    EXPECT_FALSE(Shown(race->panelWinRewardCoins));
    EXPECT_FALSE(Shown(race->panelWinDoubleButton));
    Click(race->panelWinClaimButton);
    ASSERT_TRUE(StepUntil([&] { return !race->IsResultPanelShown() && ShellTesting::FadeIdle(); }, 60 * 3));

    // A finished race is never joined again; a stored fourth place shows the lose panel and pays nothing.
    SecurePrefs::SetInt(RaceController::PrefsRaceResult, 4);
    race->ShowPanelResultImmediately(false);
    EXPECT_TRUE(Shown(race->panelLose));
    EXPECT_FALSE(Shown(race->panelWin));
    // The icons are indexed from 0, so fourth place has number 3.
    EXPECT_EQ(race->panelLoseIcon->sprite(), Engine::Sprite::Load(race->iconSprites[3]));
    EXPECT_EQ(Water::Wallet::Coins(), before);
    Escape();
    ASSERT_TRUE(StepUntil([&] { return !race->IsResultPanelShown() && ShellTesting::FadeIdle(); }, 60 * 3));
}

TEST_F(RaceGame, TheRivalsAreBroughtToNowBeforeTheRankIsRead) {
    Boot();
    // The player reaches the goal 35 minutes in, with no update since the start: the first rival
    // finished at 30 minutes and ranks ahead.
    RaceController* race = JoinedRace(35 * 60, RaceController::LevelCount() - 1);
    // The stored rivals still have their starting levels. Ranked from those, the player would be
    // first; moved to 2100 s, the first rival stands at 30, and a tie goes to the rival.
    race->IncrementMainPlayerLevel();
    EXPECT_EQ(RaceController::Result(), 2);

    // Time ran out before the last level was won: the race ended with the player where they stood.
    SecurePrefs::DeleteKey(RaceController::PrefsRaceResult);
    race = JoinedRace(61 * 60, RaceController::LevelCount() - 1);
    race->IncrementMainPlayerLevel();
    // At 3660 s the four rivals have reached 30. The win comes too late to count, so the player
    // stays at 29 and is ranked fifth.
    EXPECT_EQ(RaceController::Result(), 5);
}

TEST_F(RaceGame, AKillWhileTheOfferIsOpenLeavesNoJoinedRace) {
    Boot();
    RaceController* race = RaceController::Instance();
    bool closed = false;
    race->ShowPanelJoin([&closed] { closed = true; });
    ASSERT_TRUE(StepUntil([&] { return Shown(race->panelJoin) && ShellTesting::FadeIdle(); }, 60 * 3));
    EXPECT_EQ(race->panelJoinDescriptionText->text(), "Beat 30 levels to finish the race in 1st Place");
    LoseFocus(*game);  // a save while the player has not decided
    auto saved = SavedOnDisk();
    EXPECT_EQ(saved.count(RaceController::PrefsRaceData), 0u);
    EXPECT_EQ(saved.count(RaceController::PrefsRaceId), 0u);
    // The offer is marked as made as soon as it is shown, so a kill here uses up the offer but
    // leaves no half-joined race.
    EXPECT_EQ(saved.count(RaceController::PrefsRaceHasOffered), 1u);

    // Joining stores the race at once, and every later save carries its progress.
    ASSERT_TRUE(StepUntil([&] { return Shown(race->panelJoinNoThanks); }, 60 * 3));
    Click(race->panelJoinButton);
    // The callback given to ShowPanelJoin reports the end of the offer, by joining as well as by
    // refusing.
    ASSERT_TRUE(StepUntil([&] { return closed; }, 60 * 3));
    EXPECT_FALSE(Shown(race->panelJoin));
    EXPECT_EQ(RaceController::RaceId(), 1);
    EXPECT_EQ(Missions("missionStarted"), 1);
    // No loss of focus comes before this reading, so the save has to come from joining itself.
    saved = SavedOnDisk();
    EXPECT_EQ(saved.count(RaceController::PrefsRaceData), 1u);
    EXPECT_EQ(saved[RaceController::PrefsRaceId], "1");
    race->IncrementMainPlayerLevel();
    LoseFocus(*game);
    saved = SavedOnDisk();
    ASSERT_EQ(saved.count(RaceController::PrefsRaceData), 1u);
    auto stored = RaceController::Data::Parse(saved[RaceController::PrefsRaceData], 30);
    ASSERT_TRUE(stored);
    // One level won since joining, read back through the same strict parser the game's data must
    // pass.
    EXPECT_EQ(stored->playerLevels[0], 1);
}

TEST_F(RaceGame, ADeclinedOfferIsNeverRepeatedAndADamagedRaceIsReset) {
    Boot();
    RaceController* race = RaceController::Instance();
    race->ShowPanelJoin({});
    ASSERT_TRUE(StepUntil([&] { return Shown(race->panelJoinNoThanks) && ShellTesting::FadeIdle(); }, 60 * 4));
    // The back key answers the offer as a refusal.
    Escape();
    ASSERT_TRUE(StepUntil([&] { return !Shown(race->panelJoin) && ShellTesting::FadeIdle(); }, 60 * 3));
    EXPECT_TRUE(RaceController::HasOffered());
    EXPECT_FALSE(RaceController::HasJoined());
    EXPECT_EQ(RaceController::RaceId(), 0);
    // Without a joined race both calls must do nothing: no panel opens and no result appears.
    race->ShowPanelProgress();
    race->IncrementMainPlayerLevel();
    EXPECT_FALSE(Shown(race->panelProgress));
    EXPECT_FALSE(RaceController::HasResult());

    // A stored race that does not read is dropped with a logged error; nothing else is touched.
    Engine::Destroy(race->gameObject());
    // The frame lets the destruction finish, so that Instance below makes a controller that reads
    // the text stored here.
    game->Step();
    // This text fails twice over: the rivals' durations are zero and the two level rows are
    // absent.
    SecurePrefs::SetString(RaceController::PrefsRaceData, R"({"playerDurations":[0,0,0,0,0]})");
    race = RaceController::Instance();
    EXPECT_EQ(race->PlayerLevels(), nullptr);
    EXPECT_FALSE(RaceController::HasJoined());
    // The offer's mark survives the dropped race, so the player is not asked again.
    EXPECT_TRUE(RaceController::HasOffered());
}

TEST_F(RaceGame, TheTimerReadsSixtyMinutesAtTheStartAndZeroWithTheFinishedLookAtTheEnd) {
    BootHome();
    auto* button = Engine::FindObjectOfType<Water::Rewards::RaceFloatingButton>();
    ASSERT_NE(button, nullptr) << "the home screen carries the race button";
    game->Step(70);
    EXPECT_FALSE(Shown(button->content)) << "no race, no button";
    RaceController* race = RaceController::Instance();
    race->ShowPanelJoin({});
    ASSERT_TRUE(StepUntil([&] { return Shown(race->panelJoinNoThanks); }, 60 * 4));
    Click(race->panelJoinButton);
    ASSERT_TRUE(StepUntil([&] { return Shown(button->content) && ShellTesting::FadeIdle(); }, 60 * 4));
    game->Step(2);
    // Hundreds of frames have passed since joining, but not a second on the race's clock.
    EXPECT_EQ(button->timer->timerText->text(), "60:00");
    // At level 0 the player is behind the rivals' starting levels of 2, 3, 7 and 11.
    EXPECT_EQ(button->rankText->text(), "5");

    // 3599 s, one second short of the hour; the step of 1 below lands exactly on the end.
    Advance(59 * 60 + 59);
    game->Step(70);
    EXPECT_EQ(button->timer->timerText->text(), "00:01");
    EXPECT_TRUE(Shown(button->timer));
    Advance(1);
    game->Step(70);
    EXPECT_EQ(button->timer->timerText->text(), "00:00");
    // The timer still gets its last text, then gives its place to the finished button.
    EXPECT_FALSE(Shown(button->timer));
    EXPECT_TRUE(Shown(button->buttonFinished));
    EXPECT_TRUE(Shown(button->particle));
}

TEST_F(RaceGame, TheRaceIsOfferedAfterMainLevelSevenOnceItsTunableIsOnAndRunsOnTheNextLevel) {
    // The process number in the name keeps runs going on at the same time out of each other's
    // saves.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("waterline-race-offer-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    {
        Testing::GameHarness first(ShellTesting::HomeRun(data.string()));
        first.Step();
        auto& progress = Water::LevelDirectory::Instance()->progress();
        // Six levels are recorded as won without being played, so the second game opens on level
        // 7.
        for (int level = 1; level <= 6; ++level) progress.CompleteLevel(level, 3, 0.0f);
        progress.ChooseLevel(7);
        first.Close();
    }
    Testing::GameHarness::Options o = Testing::GameHarness::WithoutDrawing();
    o.dataDir = data.string();
    o.settings["adMediationInitDelay"] = "0.1";
    Boot(o);
    ASSERT_EQ(Water::GameController::Instance()->CurrentLevel(), 7);
    // Set once the game is running and before the win, since the offer depends on it when the
    // level's result is left.
    Dorvel::RemoteVars::ForceSet("raceEnabled", std::int32_t{1});

    // Full glasses win the level as soon as the simulation runs, with no line to draw.
    for (auto* glass : Engine::FindObjectsOfType<Water::Items::Glass>()) glass->FillWithWater();
    Water::LevelController::Instance()->StartSimulation();
    ASSERT_TRUE(Testing::PassMainResult(*game));
    ASSERT_TRUE(StepUntil([] {
        auto* race = RaceController::InstanceIfAlive();
        return race && Shown(race->panelJoin) && ShellTesting::FadeIdle();
    }, 60 * 5)) << "Next offers the race";
    RaceController* race = RaceController::Instance();
    EXPECT_TRUE(RaceController::HasOffered());
    EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 7) << "the level waits for the answer";
    ASSERT_TRUE(StepUntil([&] { return Shown(race->panelJoinNoThanks); }, 60 * 3));
    Click(race->panelJoinButton);
    // The answer releases the held change of level; refusing to wait would have shown 8 before the
    // click.
    ASSERT_TRUE(StepUntil([] { return ShellTesting::LevelReady() && Water::GameController::Instance()->CurrentLevel() == 8; }, 60 * 10));
    EXPECT_TRUE(RaceController::HasJoined());
    EXPECT_EQ(RaceController::RaceId(), 1);
    game->Step(5);
    EXPECT_TRUE(race->isRealtimeUpdateEnabled) << "the level strip keeps the rivals moving";

    // Level 8 won for the first time is the last the race needs: the level's result shows the race's
    // result first, and its own once the race's has been claimed.
    race->data->playerLevels[0] = RaceController::LevelCount() - 1;
    for (auto* glass : Engine::FindObjectsOfType<Water::Items::Glass>()) glass->FillWithWater();
    Water::LevelController::Instance()->StartSimulation();
    ASSERT_TRUE(StepUntil([&] { return Shown(race->panelWinClaimButton) && ShellTesting::FadeIdle(); }, 60 * 20));
    EXPECT_FALSE(RaceController::HasJoined());
    // The clock has not moved since joining, so the rivals are at their starting levels and the
    // player's 30 is first place.
    EXPECT_EQ(Water::Cosmetics::GetUsedGlass().id, "glass-39");
    auto* view = dynamic_cast<Water::Flows::Views::MainFlowView*>(Water::GameController::Instance()->view());
    ASSERT_NE(view, nullptr);
    // The two results must not lie over each other; the level's waits for the claim.
    EXPECT_FALSE(Shown(view->panelResult));
    Click(race->panelWinClaimButton);
    ASSERT_TRUE(StepUntil([&] { return !race->IsResultPanelShown(); }, 60 * 10));
    ASSERT_TRUE(Testing::PassMainResult(*game)) << "the level's own result follows";
    ASSERT_TRUE(StepUntil([] { return ShellTesting::LevelReady() && Water::GameController::Instance()->CurrentLevel() == 9; }, 60 * 10));
    game = nullptr;
    own.reset();
    std::filesystem::remove_all(data);
    // The preferences lie beside the folder, not in it, so they are removed on their own.
    std::filesystem::remove(std::filesystem::path(data.string() + ".prefs.json"));
}

TEST_F(RaceGame, AStripOverTheLevelsPiecesGivesWayToTheFloatingButton) {
    Boot();
    ASSERT_TRUE(ShellTesting::LevelReady());
    JoinedRace(60);
    auto* view = dynamic_cast<Water::Flows::Views::MainFlowView*>(Water::GameController::Instance()->view());
    ASSERT_NE(view, nullptr);
    auto* glass = Engine::FindObjectOfType<Water::Items::Glass>();
    ASSERT_NE(glass, nullptr);
    // Makes a strip from the level's own template and can lay it over a glass, so that both
    // outcomes are seen in one level.
    auto make = [&](bool overGlass) {
        Engine::GameObject* made = Engine::Templates::Instantiate(MainFlowView::kRaceStripTemplate, view->panelGame->transform());
        auto* strip = made->GetComponentInChildren<Water::Rewards::RaceTrackInGame>();
        if (overGlass) strip->transform()->SetPosition(Engine::Camera::main()->WorldToScreenPoint(glass->transform()->position()));
        return strip;
    };
    Water::Rewards::RaceTrackInGame* clear = make(false);
    // Both strips exist before a frame is stepped, so they are checked under the same conditions.
    Water::Rewards::RaceTrackInGame* covering = make(true);
    // Not drawn in the frame it is made in, before the check: it would flash over the glass.
    EXPECT_EQ(covering->transform()->localScale(), Engine::Vec2(0, 0));
    game->Step(3);
    EXPECT_TRUE(Shown(clear));
    EXPECT_EQ(clear->transform()->localScale(), Engine::Vec2(1, 1)) << "drawn at its size once it stays";
    EXPECT_FALSE(Shown(clear->floatingButton));
    EXPECT_FALSE(Shown(covering));
    ASSERT_TRUE(Shown(covering->floatingButton));
    EXPECT_TRUE(covering->floatingButton->button->onClick.listenerCount() >= 1);

    // The strip's cars by place: the player, last, has the last place's picture.
    game->Step(70);
    auto* player = clear->players[0]->gameObject()->GetComponent<Engine::UI::Image>();
    // The player at level 0 is fifth, which is picture 4 counted from 0.
    EXPECT_EQ(player->sprite(), Engine::Sprite::Load(clear->sprites[4]));

    // A click opens the progress panel; once time is up, the next click ends the race, the one after
    // shows the result.
    RaceController* race = RaceController::Instance();
    Click(covering->floatingButton->button);
    ASSERT_TRUE(StepUntil([&] { return Shown(race->panelProgress); }, 30));
    race->ClosePanelProgress();
    // Moves the start back one hour, so time is up without touching the clock.
    SecurePrefs::SetLong(RaceController::PrefsRaceStartTimestamp, RaceController::CurrentTimestamp() - 3600);
    game->Step(2);
    // The first click after the end settles the race and stores its place but opens no panel; the
    // second one shows the result.
    covering->floatingButton->OnClick();
    game->Step(2);
    EXPECT_FALSE(Shown(race->panelProgress));
    EXPECT_TRUE(RaceController::HasResult());
    covering->floatingButton->OnClick();
    ASSERT_TRUE(StepUntil([&] { return race->IsResultPanelShown() && ShellTesting::FadeIdle(); }, 60 * 3));
    EXPECT_FALSE(Shown(covering->floatingButton));
}

TEST_F(RaceGame, ARaceWhoseTimeRanOutWhileTheGameWasClosedEndsOnTheHomeScreen) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("waterline-race-closed-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    {
        Testing::GameHarness first(ShellTesting::HomeRun(data.string()));
        first.Step();
        Water::LevelDirectory::Instance()->progress().CompleteLevel(1, 3, 0.0f);
        game = &first;
        // Ten minutes are left when this game closes, with the player at 12 levels.
        JoinedRace(50 * 60, 12);
        game = nullptr;
        first.Close();
    }
    // Passes while no game is running: 50 + 20 minutes is beyond the hour, so the rivals have
    // reached 30 and the player is fifth.
    Advance(20 * 60);
    Boot(ShellTesting::HomeRun(data.string()));
    // The test does not ask for the result; the home screen has to notice the ended race and show
    // it.
    ASSERT_TRUE(StepUntil([] {
        auto* race = RaceController::InstanceIfAlive();
        return race && race->IsResultPanelShown() && ShellTesting::FadeIdle();
    }, 60 * 5));
    RaceController* race = RaceController::Instance();
    EXPECT_TRUE(Shown(race->panelLose));
    EXPECT_FALSE(RaceController::HasJoined());
    EXPECT_FALSE(RaceController::HasResult()) << "granted as it shows";
    // The back key closes the result and leaves the home screen as it was (no quit box behind it).
    Escape();
    ASSERT_TRUE(StepUntil([&] { return !race->IsResultPanelShown() && ShellTesting::HomeShown(); }, 60 * 3));
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 1);
    // A few more frames, in case the same key press were to open the quit box late.
    game->Step(5);
    EXPECT_FALSE(Water::PopupAlert::IsVisible());
    game = nullptr;
    own.reset();
    std::filesystem::remove_all(data);
    std::filesystem::remove(std::filesystem::path(data.string() + ".prefs.json"));
}

}  // namespace
