/*
 * Drives the music queue, the fades, the effects and the mutes through real frames of a bare
 * runtime and reads the state back. PlayMusic only queues a request; the change runs as frames
 * pass, so the tests alternate calls with Frames(n) and count exactly. A change from one clip to
 * another takes 19 frames, and most of the frame counts below derive from that. The fixture asks
 * for the manager after it has set the resource root and registered the types, while the last test
 * repeats that setup without the fixture to look at the template itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/resources/Resources.h"
#include "foundation/FoundationExtrasTypes.h"
#include "engine/core/Log.h"
#include "foundation/audio/AudioManager.h"
#include "tests/support/EngineTest.h"

using namespace Engine;
using Dorvel::AudioManager;

namespace {

// The samples all hold the same value, because the tests look at clips, volumes and flags and not
// at the sound. Clips are told apart by pointer or by this name.
AudioClipRef Tone(const std::string& name) { return AudioClip::FromSamples(name, AudioClip::Samples(AudioClip::kFrequency * 2, 100)); }

class AudioManagerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        audio = runtime->AddSystem(std::make_unique<AudioSystem>(AudioSystem::Options{}));
        // The root must be set before Instance() is called, since it decides whether the manager
        // comes from the template or builds its own sources, as the first test shows.
        Resources::SetRoot(WATERLINE_RESOURCE_DIR);
        RegisterAudioTypes();
        Water::RegisterFoundationExtrasTypes();
        manager = AudioManager::Instance();
        music = manager->audioSource.get();
    }
    // Borrowed pointers: the runtime owns the audio system and the manager owns its source. A test
    // that destroys the manager has to fetch both manager and music again.
    AudioSystem* audio = nullptr;
    AudioManager* manager = nullptr;
    AudioSource* music = nullptr;
    AudioClipRef home = Tone("Home"), game = Tone("Game");
};

TEST_F(AudioManagerTest, ABareManagerHasBothSourcesAndLivesAcrossLoads) {
    // Without a template the manager makes its own two sources.
    Destroy(manager->gameObject());
    // The frame lets the destruction finish, so that Instance() below builds a new manager instead
    // of finding the old one.
    Frames(1);
    const auto root = Resources::Root();
    // An empty root means no template can be found. It is put back right after the manager is
    // made, because the root is shared by the whole process.
    Resources::SetRoot(std::filesystem::temp_directory_path() / "wl_no_resources");
    manager = AudioManager::Instance();
    Resources::SetRoot(root);
    music = manager->audioSource.get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->gameObject(), manager->gameObject());
    EXPECT_TRUE(music->loop());
    ASSERT_NE(manager->sfxAudioSource.get(), nullptr);
    EXPECT_NE(music, manager->sfxAudioSource.get());
    EXPECT_EQ(manager->gameObject()->name(), "AudioManager");
    EXPECT_EQ(manager->gameObject()->scene(), SceneManager::KeptScene());
    EXPECT_EQ(AudioManager::Instance(), manager);
}

TEST_F(AudioManagerTest, FirstMusicStartsAtFullVolumeOnTheNextFrame) {
    manager->PlayMusic(home);
    // Nothing has changed yet: the request waits in the queue until a frame runs.
    EXPECT_EQ(manager->currentMusic(), nullptr);
    Frames(1);
    EXPECT_EQ(manager->currentMusic(), home) << "the fade in ends in the same step";
    EXPECT_FALSE(manager->isMusicTransitioning());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->volume(), 1.0f);
}

TEST_F(AudioManagerTest, FadeTraceFromOneClipToAnother) {
    manager->PlayMusic(home);
    Frames(1);
    manager->PlayMusic(game);
    // One entry is recorded after each frame, so index f holds the state at the end of frame f +
    // 1.
    std::vector<float> trace;
    std::vector<std::string> clips;
    std::vector<bool> changing;
    for (int frame = 1; frame <= 20; ++frame) {
        Frames(1);
        trace.push_back(music->volume());
        clips.push_back(music->clip()->name());
        changing.push_back(manager->isMusicTransitioning());
    }
    float expected = 1;
    for (int f = 0; f < 9; ++f) {
        // Each fade-out step keeps three quarters of the volume: 1, 0.75, 0.5625 and so on, down
        // to 0.75^9 = 0.075 on frame 9.
        expected *= 0.75f;
        EXPECT_NEAR(trace[f], expected, 1e-5) << "fade out, frame " << f + 1;
        EXPECT_EQ(clips[f], "Home");
    }
    EXPECT_NEAR(trace[0], 0.75f, 1e-6);
    EXPECT_NEAR(trace[1], 0.5625f, 1e-6);
    EXPECT_NEAR(trace[8], 0.075f, 1e-3);
    // Another fade-out step would have given 0.056. Instead the clip is swapped and the first
    // fade-in step is taken in the same frame, closing a quarter of the gap to 1.
    EXPECT_NEAR(trace[9], 0.25f, 1e-6) << "frame 10: silence, the new clip starts, first step up";
    EXPECT_EQ(clips[9], "Game");
    // Nine fade-in steps leave 0.75^9 of the gap, so the volume is 1 - 0.075 = 0.925 and the
    // change still counts as running.
    EXPECT_NEAR(trace[17], 0.925f, 1e-3) << "frame 18";
    EXPECT_TRUE(changing[17]);
    EXPECT_EQ(manager->currentMusic(), game);
    // Steps of a quarter would approach 1 without reaching it, so the last one sets it outright.
    // That is why this comparison is exact while the others have a tolerance.
    EXPECT_EQ(trace[18], 1.0f) << "frame 19 sets full volume";
    EXPECT_FALSE(changing[18]);
    EXPECT_EQ(manager->currentMusic(), game);
    EXPECT_FALSE(manager->isMusicTransitioning());
}

TEST_F(AudioManagerTest, TwoRequestsInOneFramePlayOneAfterTheOther) {
    AudioClipRef boss = Tone("Boss");
    manager->PlayMusic(home);
    Frames(1);
    manager->PlayMusic(home);
    EXPECT_TRUE(manager->musicQueue().empty()) << "the current clip is not queued";
    manager->PlayMusic(game);
    manager->PlayMusic(boss);
    EXPECT_EQ(manager->musicQueue().size(), 2u);
    // 19 frames finish the change to game and leave boss waiting.
    Frames(19);
    EXPECT_EQ(manager->currentMusic(), game);
    EXPECT_EQ(music->volume(), 1.0f);
    Frames(1);
    EXPECT_NEAR(music->volume(), 0.75f, 1e-6) << "the next change starts on the following frame, fading out again";
    // With the frame above this makes 19 again, the full length of the second change.
    Frames(18);
    EXPECT_EQ(manager->currentMusic(), boss) << "each request has its own fades";
    EXPECT_TRUE(manager->musicQueue().empty());
}

TEST_F(AudioManagerTest, AQueuedRequestThatBecameCurrentEndsAtOnce) {
    manager->PlayMusic(home);
    Frames(1);
    manager->PlayMusic(game);
    Frames(2);
    // The current clip is still home two frames into the change, so the check that refuses the
    // current clip lets this request in.
    manager->PlayMusic(game);  // queued behind the running change to the same clip
    Frames(17);
    EXPECT_EQ(manager->currentMusic(), game);
    EXPECT_EQ(manager->musicQueue().size(), 1u);
    // 2 + 17 frames completed the first change. The leftover request now asks for the clip that is
    // already current, so it leaves the queue without a fade and the volume stays at 1.
    Frames(2);
    EXPECT_TRUE(manager->musicQueue().empty());
    EXPECT_FALSE(manager->isMusicTransitioning());
    EXPECT_EQ(music->volume(), 1.0f);
}

TEST_F(AudioManagerTest, StopMusicKeepsTheCurrentClip) {
    manager->PlayMusic(home);
    Frames(1);
    manager->StopMusic();
    EXPECT_FALSE(music->isPlaying());
    // Stopping does not clear currentMusic, so asking for the same clip again is refused as a
    // repeat and queues nothing.
    manager->PlayMusic(home);
    EXPECT_TRUE(manager->musicQueue().empty());
    manager->PlayMusic(game);
    // The change takes its usual 19 frames even from a stopped source, and it starts the source
    // again.
    Frames(19);
    EXPECT_EQ(manager->currentMusic(), game);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioManagerTest, EffectsOverlapAndMutesAreSeparate) {
    AudioClipRef pop = Tone("Pop");
    manager->Play(pop);
    manager->Play(pop, 0.5f);
    EXPECT_EQ(manager->sfxAudioSource->oneShotCount(), 2);
    // ASSERT rather than EXPECT, because back() on an empty list is undefined behaviour.
    ASSERT_GE(audio->played().size(), 2u);
    EXPECT_EQ(audio->played().back().volume, 0.5f);

    manager->MuteSFX();
    EXPECT_TRUE(manager->IsSFXMuted());
    EXPECT_FALSE(manager->IsMusicMuted());
    LogCapture log;
    manager->Play(pop);
    // While effects are muted even a null clip is accepted without an error in the log.
    manager->Play(nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 0) << "a muted effect plays silently, without error";
    // Music is muted and effects unmuted in a row, to show that neither call touches the other's
    // flag.
    manager->MuteMusic();
    manager->UnmuteSFX();
    EXPECT_TRUE(manager->IsMusicMuted());
    EXPECT_FALSE(manager->IsSFXMuted());
}

TEST_F(AudioManagerTest, AMutedMusicSourceStillFades) {
    manager->MuteMusic();
    manager->PlayMusic(home);
    Frames(1);
    manager->PlayMusic(game);
    // Muting leaves the fade running underneath, so the change needs the same 19 frames and
    // unmuting finds the volume already at 1.
    Frames(19);
    EXPECT_EQ(manager->currentMusic(), game);
    EXPECT_TRUE(music->isPlaying());
    manager->UnmuteMusic();
    EXPECT_EQ(music->volume(), 1.0f);
}

TEST_F(AudioManagerTest, DisablingMidChangeDoesNotBlockTheQueue) {
    manager->PlayMusic(home);
    Frames(1);
    manager->PlayMusic(game);
    Frames(3);
    // Deactivating the object interrupts the change in its fourth frame. The manager must not go
    // on believing that a change is running, or later requests would wait forever.
    manager->gameObject()->SetActive(false);
    manager->gameObject()->SetActive(true);
    manager->PlayMusic(game);
    // 20 frames cover one whole change of 19, so the interrupted one may not hold the queue up for
    // longer than a frame.
    Frames(20);
    EXPECT_EQ(manager->currentMusic(), game);
}

}  // namespace

namespace {

TEST(AudioManagerTemplateTest, TheShippedTemplateGivesALoopingMusicSourceAndAnEffectsSource) {
    Resources::SetRoot(WATERLINE_RESOURCE_DIR);
    Runtime runtime;
    runtime.scenes().CreateScene("Test");
    RegisterAudioTypes();
    Water::RegisterFoundationExtrasTypes();
    // Capturing starts before Instance(), so an error while the template is loaded would be
    // counted.
    LogCapture log;
    AudioManager* manager = AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    ASSERT_TRUE(manager->audioSource);
    ASSERT_TRUE(manager->sfxAudioSource);
    EXPECT_EQ(manager->audioSource->gameObject()->name(), "Music");
    EXPECT_TRUE(manager->audioSource->loop());
    EXPECT_FALSE(manager->sfxAudioSource->loop());
    // The template keeps its sources on other objects, such as "Music". A source on the manager's
    // own object would mean that the fallback for a missing template had run as well.
    EXPECT_EQ(manager->gameObject()->GetComponents<AudioSource>().size(), 0u) << "no extra sources are made beside the template's";
}

}  // namespace
