/*
 * Follows the host from creation through its launcher waves to saving, relaunching and closing.
 * MakeHost adds the component to an inactive object, lets the test configure it and then activates
 * it; creation runs inside that activation, so listeners for its events must be added in the
 * configure callback. The host's links and the test's listeners write to one journal, which makes
 * their order comparable. Tests about stored data call Relaunch, which drops the runtime and the
 * run-wide state but keeps the data folder, or place a file there beforehand.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DevicePreferences.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/prefs/SaveFile.h"
#include "tests/foundation/host/HostFixture.h"

using namespace Qel;
using Dorvel::RemoteVars;
using Dorvel::SecurePrefs;
using Engine::LogCapture;
using Engine::LogLevel;

namespace {

class HostCreationTest : public Testing::HostTest {};

TEST_F(HostCreationTest, CreationRunsItsStepsInOrder) {
    QelController* host = MakeHost([&](QelController& h) {
        // These checks run in the middle of creation and show what is ready at this point. After
        // MakeHost returns the same questions would have other answers.
        h.onSecurePrefsInitialized.AddListener([&] {
            journal.push_back("onSecurePrefsInitialized");
            EXPECT_TRUE(QelController::IsReady());
            EXPECT_FALSE(SecurePrefs::GetBool("mute"));
            EXPECT_FALSE(SecurePrefs::GetBool("mute_sfx"));
            EXPECT_TRUE(SecurePrefs::GetBool("vibration")) << "first-run settings come before the event";
            EXPECT_FALSE(Dorvel::AudioManager::Instance()->IsMusicMuted());
            EXPECT_FALSE(RemoteVars::IsRegistered("adsInterstitialRepeat")) << "the host's tunables come after";
            EXPECT_FALSE(h.IsInputEnabled()) << "input stays blocked until step 16";
        });
        h.onRemoteVarsUpdated.AddListener([&] {
            journal.push_back("onRemoteVarsUpdated");
            EXPECT_TRUE(h.IsInputEnabled());
            EXPECT_TRUE(QelController::isEzLauncherReady);
            EXPECT_EQ(h.interstitialAdCounter, 0);
            EXPECT_TRUE(h.hapticManager());
        });
        h.onSDKInitialized.AddListener([&] { journal.push_back("onSDKInitialized"); });
    });
    // onSDKInitialized is missing here on purpose: creation only sets the first wave going, and
    // the event waits for a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"onSecurePrefsInitialized", "hub session", "hub readiness test", "ad callbacks",
                                                 "onRemoteVarsUpdated"}));
    EXPECT_TRUE(host->HasLoadedRemoteVars);
    // The variable registered as adsInterstitialRepeat is read here by its group "ads" and the key
    // "interstitial_repeat".
    EXPECT_EQ(RemoteVars::Get<int>("ads", "interstitial_repeat"), 3);
    EXPECT_FLOAT_EQ(RemoteVars::Get<float>("ads", "interstitial_delay"), 90.0f);
    EXPECT_EQ(RemoteVars::Get<int>("ads", "applovin_max_android_api_level"), 28);
    EXPECT_EQ(Engine::BiddingNetwork::Get().appId(), "bidding-app");
    EXPECT_EQ(Engine::PublisherAds::Get().configuration().at("bidOptimization"), "true");
    EXPECT_EQ(host->gameObject()->scene(), Engine::SceneManager::KeptScene());
    ASSERT_EQ(host->launchers().size(), 2u) << "first wave: bidding network and mediation";
    EXPECT_FALSE(std::filesystem::exists(saveFile())) << "creation itself writes nothing";

    // First chain update: the first wave completes, no session yet.
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"hub flush", "onSDKInitialized"}));
    // The session is tied to the second wave, so the first completed wave must not count one.
    EXPECT_FALSE(SecurePrefs::HasKey("user_session_index"));

    // The mediation service reports (after its delay): the second wave runs and the first session counts.
    journal.clear();
    // The fixture's mediation has not reported yet, so the delay can still be set here. 12 frames
    // are enough for 0.1 s and the wave that follows.
    Engine::AdMediation::Get().SetInitDelay(0.1);
    Frames(12);
    EXPECT_TRUE(host->IsImportantSDKsInitialized);
    EXPECT_TRUE(host->IsAllowedToPreloadAds);
    // The second wave adds three launchers to the two of the first.
    EXPECT_EQ(host->launchers().size(), 5u);
    EXPECT_TRUE(AdjustLauncher::IsLaunched());
    // The same pair appears a second time because the event is raised once per wave. A listener
    // has to cope with being called again.
    EXPECT_EQ(journal, (std::vector<std::string>{"hub flush", "onSDKInitialized"}));
    EXPECT_EQ(SecurePrefs::GetInt("user_session_index"), 1);
    EXPECT_EQ(attribution, std::vector<std::string>{"af_playsession_1"});
    EXPECT_EQ(host->currentSessionState, QelController::SessionState::Started);
}

TEST_F(HostCreationTest, MediationThatNeverReportsLeavesOneWave) {
    // A negative delay makes the mediation service stay silent for the whole test.
    Engine::AdMediation::Get().SetInitDelay(-1);
    int raises = 0;
    QelController* host = MakeHost([&](QelController& h) { h.onSDKInitialized.AddListener([&] { ++raises; }); });
    Frames(200);
    // The one raise belongs to the first wave. Everything that depends on the second, attribution
    // and the session count included, stays undone however many frames pass.
    EXPECT_EQ(raises, 1);
    EXPECT_FALSE(host->IsImportantSDKsInitialized);
    EXPECT_FALSE(AdjustLauncher::IsLaunched());
    EXPECT_FALSE(SecurePrefs::HasKey("user_session_index")) << "no counted session in that run";
}

TEST_F(HostCreationTest, ASecondRunReadsBackWhatTheFirstSaved) {
    QelController* host = MakeHost();
    SecurePrefs::SetBool("mute", true);
    SecurePrefs::SetInt("coins", 420);
    host->SaveProgress();
    // saveFile() flushes the background writer, so the file is on disk before the relaunch reads
    // it.
    ASSERT_TRUE(std::filesystem::exists(saveFile()));

    // From here on the first host is gone with its runtime, and the values can only come from the
    // file.
    Relaunch();
    bool mutedBeforeEvent = false;
    MakeHost([&](QelController& h) {
        // The mute state is copied inside the event, because a check after MakeHost could not tell
        // whether the music was muted before or after it.
        h.onSecurePrefsInitialized.AddListener([&] { mutedBeforeEvent = Dorvel::AudioManager::Instance()->IsMusicMuted(); });
    });
    EXPECT_EQ(SecurePrefs::GetInt("coins"), 420);
    EXPECT_TRUE(SecurePrefs::GetBool("mute")) << "not a first run: the stored settings stay";
    EXPECT_TRUE(mutedBeforeEvent) << "a muted launch mutes the music before onSecurePrefsInitialized";
}

TEST_F(HostCreationTest, AnUnreadableSaveIsKeptAsideAndTheStoreStartsFresh) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(saveFile(), std::ios::binary) << "this is not a save file at all!";  // 31 bytes
    LogCapture log;
    QelController* host = MakeHost();
    EXPECT_TRUE(log.contains(LogLevel::Error, "Error parsing save file: "));
    // The damaged file moves to a numbered name, which frees save.dat for a new store.
    EXPECT_TRUE(std::filesystem::exists(dataDir / "save.dat.damaged-1"));
    EXPECT_TRUE(host->isSecurePrefsLoaded);
    EXPECT_TRUE(SecurePrefs::GetBool("vibration")) << "first-run settings";
    // Saving now shows that the new data goes to save.dat and leaves the set-aside copy alone.
    host->SaveProgress();
    std::ifstream kept(dataDir / "save.dat.damaged-1");
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "this is not a save file at all!") << "the next save did not replace the old file";
    EXPECT_TRUE(std::filesystem::exists(saveFile()));
}

TEST_F(HostCreationTest, AnUnreadableSaveThatCannotBeKeptAsideIsNeverOverwritten) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(saveFile(), std::ios::binary) << "damaged";
    // Every name a damaged file could be moved to is taken. Each file holds its own number, so
    // replacing one of them would show in its content.
    for (int n = 1; n <= Dorvel::SaveFile::kMaxDamaged; ++n)
        std::ofstream(dataDir / ("save.dat.damaged-" + std::to_string(n))) << n;
    LogCapture log;
    QelController* host = MakeHost();
    // This flag gates SaveProgress. While it is false the unreadable file stays as it is, since it
    // may be the only copy of the player's progress.
    EXPECT_FALSE(host->isSecurePrefsLoaded) << "saving stays off";
    EXPECT_TRUE(log.contains(LogLevel::Error, "could not be kept aside"));
    SecurePrefs::SetInt("coins", 5);
    // Two saves in a row, to show that the refusal holds beyond the first attempt.
    host->SaveProgress();
    host->SaveProgress();
    std::ifstream kept(saveFile(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "damaged");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "progress is not saved in this run"));
    // The last numbered name is the likeliest one to be reused when all are taken, so its content
    // is checked too.
    std::ifstream last(dataDir / "save.dat.damaged-999");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(last)), std::istreambuf_iterator<char>()), "999");
}

TEST_F(HostCreationTest, TheHostsOwnSaveFileNameIsHeldToTheSettingsRule) {
    const std::string outside = "waterline-outside-" + std::to_string(::getpid()) + ".dat";
    LogCapture log;
    // The name is set straight on the host and so does not pass through the settings loader, which
    // means the host has to apply the rule itself. Used as given, it would place the save beside
    // the data folder.
    QelController* host = MakeHost([&](QelController& h) { h.securePrefsFilename = "../" + outside; });
    host->SaveProgress();
    // The refused name is replaced by save.dat, so progress is still saved.
    EXPECT_TRUE(std::filesystem::exists(saveFile()));
    EXPECT_FALSE(std::filesystem::exists(dataDir.parent_path() / outside));
    EXPECT_TRUE(log.contains(LogLevel::Error, "not a plain file name"));
}

TEST_F(HostCreationTest, ABadKeyIsContainedAndInputIsReleased) {
    LogCapture log;
    int remoteRaises = 0;
    QelController* host = MakeHost([&](QelController& h) {
        // One byte longer than the 16-byte keys of the fixture.
        h.securePrefsKey = "seventeen bytes!!";
        h.onRemoteVarsUpdated.AddListener([&] { ++remoteRaises; });
    });
    EXPECT_TRUE(log.contains(LogLevel::Error, "securePrefsKey"));
    // The error may name the setting but not show its value, so every captured message is searched
    // for the key.
    for (auto& e : log.entries()) EXPECT_EQ(e.message.find("seventeen bytes!!"), std::string::npos) << "keys never logged";
    EXPECT_FALSE(SecurePrefs::IsInitialized());
    // Input is blocked at the start of creation. If the failure skipped the release, the game
    // would stay unresponsive, so the later steps have to run even without a store.
    EXPECT_TRUE(host->IsInputEnabled());
    EXPECT_FALSE(QelController::IsInputBlocked());
    EXPECT_EQ(remoteRaises, 1);
    EXPECT_TRUE(QelController::isEzLauncherReady);
    host->SaveProgress();
    EXPECT_FALSE(std::filesystem::exists(saveFile())) << "nothing is saved without a store";
}

TEST_F(HostCreationTest, ADuplicateRemoteVariableIsLoggedAndTheOthersStillRegister) {
    LogCapture log;
    QelController* host = MakeHost([&](QelController& h) {
        // This event comes before the host registers its own variables, so the 7 is there first
        // and the host's own default of 3 becomes the duplicate.
        h.onSecurePrefsInitialized.AddListener([] { RemoteVars::Add("adsInterstitialRepeat", std::int32_t{7}, true); });
    });
    EXPECT_TRUE(log.contains(LogLevel::Error, "adsInterstitialRepeat"));
    EXPECT_EQ(RemoteVars::Get<int>("ads", "interstitial_repeat"), 7) << "the first registration stays";
    // Variables registered after the refused one are present, so one duplicate does not end the
    // registration.
    EXPECT_TRUE(RemoteVars::IsRegistered("adsInterstitialDelay"));
    EXPECT_TRUE(RemoteVars::IsRegistered("adsApplovinMaxAndroidApiLevel"));
    EXPECT_TRUE(host->IsInputEnabled());
}

TEST_F(HostCreationTest, SaveBeforeTheStoreIsReadDoesNothing) {
    Engine::GameObject* go = Engine::GameObject::Create("host", scene);
    // The object is never activated, so creation does not run and no store is read.
    go->SetActive(false);
    auto* host = go->AddComponent<QelController>();
    int raised = 0;
    host->onBeforeSaveProgress.AddListener([&] { ++raised; });
    host->SaveProgress();
    // SaveProgress returns before it raises onBeforeSaveProgress, so listeners do not write into a
    // store that is not there.
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
}

TEST_F(HostCreationTest, ASecondHostRemovesItselfAndTheFirstGoesOn) {
    QelController* first = MakeHost();
    LogCapture log;
    QelController* second = MakeHost();
    EXPECT_TRUE(log.contains(LogLevel::Error, "Only one scene singleton instance can exist."));
    // The pointer is looked at before any frame runs; the second host's object is already marked
    // as destroyed by then.
    EXPECT_TRUE(second->gameObject()->isDestroyed());
    EXPECT_EQ(QelController::Instance(), first);
}

TEST_F(HostCreationTest, ClosingTheWindowLeavesTheStoreSaved) {
    // The input system is added by this test because the close has to arrive the way a window
    // delivers it.
    auto* input = runtime->AddSystem(std::make_unique<Engine::InputSystem>(Engine::InputSystem::Options{false, 540, 960}));
    QelController* host = MakeHost();
    int saves = 0;
    host->onBeforeSaveProgress.AddListener([&] { ++saves; });
    Frames(1);
    // The value is set without a call to SaveProgress, so it reaches the disk only if closing
    // saves it.
    SecurePrefs::SetInt("level", 12);
    input->Close();  // what a window close delivers: pause, focus loss, then the quit request
    EXPECT_EQ(saves, 2) << "pause and focus loss each save";
    EXPECT_TRUE(runtime->quitRequested());
    // Reading the value back in a new run proves that it was written, not merely that the save
    // event was raised.
    Relaunch();
    MakeHost();
    EXPECT_EQ(SecurePrefs::GetInt("level"), 12);
}

TEST_F(HostCreationTest, SettingsTogglesAndTheBlocker) {
    QelController* host = MakeHost();
    // Each toggle has to move the stored setting and the audio manager together, so both are
    // checked after each flip.
    host->ToggleMuteMusic();
    EXPECT_TRUE(host->IsMuted());
    EXPECT_TRUE(Dorvel::AudioManager::Instance()->IsMusicMuted());
    host->ToggleMuteMusic();
    EXPECT_FALSE(host->IsMuted());
    EXPECT_FALSE(Dorvel::AudioManager::Instance()->IsMusicMuted());
    host->ToggleMuteSFX();
    EXPECT_TRUE(Dorvel::AudioManager::Instance()->IsSFXMuted());
    host->DisableInput();
    // Two calls to disable are undone by a single enable, so callers that block input cannot rely
    // on nesting.
    host->DisableInput();
    EXPECT_TRUE(QelController::IsInputBlocked());
    host->EnableInput();
    EXPECT_TRUE(host->IsInputEnabled()) << "the blocker counts nothing";

    int calls = 0;
    Frames(1);
    // The host raised this event during creation, before MakeHost returned. Code that subscribes
    // later has to read the variables itself.
    host->onRemoteVarsUpdated.AddListener([&] { ++calls; });
    Frames(30);
    EXPECT_EQ(calls, 0) << "a listener added on the first frame never hears the host's raise";
}

TEST_F(HostCreationTest, HapticPulsesAreThrottledAndNeedVibration) {
    HapticManager haptics;
    // A strength of zero or less is turned down and leaves no record. It does not start the
    // throttle either, as the pulse at the same time 5.0 goes through.
    EXPECT_FALSE(haptics.Execute(0.0f, 5.0));
    EXPECT_FALSE(haptics.Execute(-1.0f, 5.0));
    EXPECT_TRUE(haptics.Execute(1.0f, 5.0));
    EXPECT_FALSE(haptics.Execute(1.0f, 5.04)) << "0.04 s later is dropped";
    // The dropped pulse at 5.04 does not restart the wait, or this one would come only 0.01 s
    // after it. In doubles 5.05 - 5.0 is slightly below 0.05, so a throttle that compared that
    // difference with a double 0.05 would drop it.
    EXPECT_TRUE(haptics.Execute(1.0f, 5.05)) << "0.05 s later happens";
    EXPECT_EQ(Engine::Haptics::records().size(), 2u);

    QelController* host = MakeHost();
    host->ToggleVibration();  // first run stores vibration on; now off
    // The records are shared by the whole process and still hold the two pulses from above.
    Engine::Haptics::Clear();
    // Some time passes first, so that the throttle cannot be the reason why no pulse is recorded.
    Frames(10);
    host->TriggerTaptic(1.0f);
    host->Vibrate();
    EXPECT_TRUE(Engine::Haptics::records().empty());
}

TEST_F(HostCreationTest, DataFolderStaysWhereTheFirstRunFoundIt) {
    QelController* host = MakeHost();
    EXPECT_EQ(host->PersistentDataPath(), dataDir);
    // This file lies beside the data folder and not in it, so the fixture's cleanup does not reach
    // it and the test removes it itself.
    Engine::DevicePreferences prefs(dataDir.parent_path() / ("prefs-" + std::to_string(::getpid()) + ".json"));
    prefs.SetString("persistentDataPath", "/somewhere/first");
    host->devicePreferences = &prefs;
    EXPECT_EQ(host->PersistentDataPath(), "/somewhere/first") << "the stored preference wins over the platform's folder";
    std::filesystem::remove(prefs.file());
}

TEST(HostMeasuresTest, TabletAndApiLevel) {
    EXPECT_TRUE(QelController::IsTabletDiagonal(7.0f));
    // The limit of 7 inches is inclusive, and a value just below it is no tablet.
    EXPECT_FALSE(QelController::IsTabletDiagonal(6.99f));
    struct Case {
        const char* text;
        int level;
    };
    // Blanks around the number are allowed, as in "API- 9 x". Text without a usable number gives 0
    // instead of an error, and digits run together with other characters do not count: "13-" gives
    // 0 and not 13.
    for (auto c : {Case{"Android OS 9 / API-28 (PPR1)", 28}, Case{"API- 9 x", 9}, Case{"no dash", 0}, Case{"API-", 0},
                   Case{"API-abc", 0}, Case{"Linux 6.1.0-13-amd64", 0} /* "13-" is not a number */})
        EXPECT_EQ(QelController::ParseAndroidAPILevel(c.text), c.level) << c.text;
}

}  // namespace
