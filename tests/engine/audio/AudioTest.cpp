/*
 * Checks clip resampling and the playback state of audio sources without needing a sound card.
 * Sources play clips through the audio system, which lists its current voices and a record of what
 * was played, and the tests read both. Time moves only through Frames, at sixty frames to the
 * second, so a clip's length at 44100 sample frames per second decides when it ends. The template
 * and damaged-file tests also depend on the shared resource root and clip cache.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "tests/support/EngineTest.h"

using namespace Engine;

namespace {

// A clip of the given length whose left channel counts up, so resampling can be checked.
AudioClipRef Ramp(const std::string& name, size_t frames) {
    // Samples are interleaved: left at even indexes, right at odd ones, two per frame.
    AudioClip::Samples s(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        // The remainder keeps the value within 16 bits, so in a 44100-frame clip the ramp starts
        // again from 0 at frame 30000.
        s[i * 2] = static_cast<std::int16_t>(i % 30000);
        s[i * 2 + 1] = 0;
    }
    return AudioClip::FromSamples(name, std::move(s));
}

TEST(AudioClipPitch, ResamplingChangesTheLengthByThePitch) {
    auto clip = Ramp("ramp", 1000);
    struct Case {
        float pitch;
        size_t frames;
    };
    // The expected length is 1000 / pitch, rounded: 1000 / 1.5 = 666.7 gives 667. The last two
    // cases show that pitch is limited: 100 gives the 125 frames of pitch 8, and -1 gives the
    // 20000 frames of pitch 0.05.
    for (auto c : {Case{1.0f, 1000}, Case{2.0f, 500}, Case{0.5f, 2000}, Case{1.5f, 667}, Case{100.0f, 125}, Case{-1.0f, 20000}}) {
        auto samples = clip->SamplesAt(c.pitch);
        EXPECT_EQ(samples->size() / 2, c.frames) << c.pitch;
    }
    EXPECT_EQ(clip->SamplesAt(2.0f), clip->SamplesAt(2.0f)) << "one resampling per pitch";
    auto fast = clip->SamplesAt(2.0f);
    // Index 10 * 2 is the left sample of output frame 10, which comes from source frame 10 * 2 =
    // 20, and the ramp stores the frame number itself. At pitch 0.5, output frame 11 falls on 11 *
    // 0.5 = 5.5, between the values 5 and 6.
    EXPECT_EQ((*fast)[10 * 2], 20) << "every second frame at pitch 2";
    auto slow = clip->SamplesAt(0.5f);
    EXPECT_EQ((*slow)[11 * 2], 6) << "halfway values between frames at pitch 0.5 (5.5 rounds up)";
    EXPECT_EQ(Ramp("empty", 0)->SamplesAt(2.0f)->size(), 0u);
}

class AudioTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioSystem::Options o;
        o.headless = true;
        audio = runtime->AddSystem(std::make_unique<AudioSystem>(o));
    }
    AudioSource* MakeSource(const std::string& name, AudioClipRef clip, bool loop) {
        GameObject* go = GameObject::Create(name, scene);
        // The object stays inactive until the source is set up. On an active object the component
        // could awake before play-on-awake is switched off and the clip is set.
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(std::move(clip));
        s->SetLoop(loop);
        go->SetActive(true);
        return s;
    }
    AudioSystem::VoiceInfo VoiceOf(const std::string& source) {
        // Finds the first voice by the name of its source, so sources in one test need different
        // names. Without a match the result is a default VoiceInfo.
        for (auto& v : audio->voices())
            if (v.source == source) return v;
        return {};
    }
    AudioSystem* audio = nullptr;
};

TEST_F(AudioTest, TheDummyDeviceOpensHeadless) {
    EXPECT_TRUE(audio->deviceOpen());
    EXPECT_EQ(audio->driver(), "dummy");
}

TEST_F(AudioTest, AMutedSourceKeepsPlayingSilentlyAndComesBackAtItsVolume) {
    auto* music = MakeSource("music", Ramp("loop", 44100), true);  // one second
    music->SetVolume(0.6f);
    music->Play();
    Frames(6);  // 0.1 s
    // Muting sets the voice's volume to zero but leaves the voice running, so the position goes on
    // and the sound returns in the right place.
    music->SetMute(true);
    EXPECT_EQ(VoiceOf("music").volume, 0.0f);
    music->SetVolume(0.4f);  // fades go on while muted
    Frames(60);  // one more second: the loop wraps
    EXPECT_TRUE(music->isPlaying());
    // 66 frames are 1.1 s, which in a looping clip of one second is position 0.1.
    EXPECT_NEAR(music->time(), 0.1, 1e-3);
    EXPECT_EQ(VoiceOf("music").volume, 0.0f);
    EXPECT_GE(VoiceOf("music").channel, 0) << "the mixer still plays it";
    music->SetMute(false);
    EXPECT_FLOAT_EQ(VoiceOf("music").volume, 0.4f);
}

TEST_F(AudioTest, OneShotsOverlapFollowTheSourceAndEnd) {
    // The source has no clip of its own; a one-shot brings its clip along.
    auto* sfx = MakeSource("sfx", nullptr, false);
    auto click = Ramp("click", 4410);  // 0.1 s
    sfx->SetVolume(0.5f);
    sfx->SetPitch(2.0f);
    sfx->PlayOneShot(click, 0.5f);
    sfx->PlayOneShot(click);
    EXPECT_EQ(sfx->oneShotCount(), 2);
    EXPECT_FALSE(sfx->isPlaying()) << "one-shots are not the source's clip";
    ASSERT_EQ(audio->played().size(), 2u);
    EXPECT_TRUE(audio->played()[0].oneShot);
    // A one-shot's volume is the source's volume times its own scale: 0.5 * 0.5 = 0.25. The second
    // one gives no scale and stays at 0.5.
    EXPECT_FLOAT_EQ(audio->played()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(audio->played()[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(audio->played()[1].pitch, 2.0f);
    sfx->SetMute(true);
    // Muting also reaches one-shots that are already running.
    for (auto& v : audio->voices()) EXPECT_EQ(v.volume, 0.0f);
    sfx->PlayOneShot(click);  // a muted source plays silently, without complaint
    EXPECT_EQ(audio->played().back().volume, 0.0f);
    Frames(4);  // 0.067 s at pitch 2 covers the whole 0.1 s clip
    EXPECT_EQ(sfx->oneShotCount(), 0);
    EXPECT_TRUE(audio->voices().empty());
}

TEST_F(AudioTest, AClipEndsStopsAndPauses) {
    auto* s = MakeSource("s", Ramp("short", 4410), false);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Three frames play 0.05 s of the 0.1 s clip. The four frames after UnPause bring the total to
    // about 0.117 s, just past the end.
    Frames(3);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    double at = s->time();
    Frames(30);
    EXPECT_DOUBLE_EQ(s->time(), at) << "paused time stands still";
    s->UnPause();
    Frames(4);
    EXPECT_FALSE(s->isPlaying()) << "0.1 s clip ended";
    s->Play();
    s->PlayOneShot(Ramp("other", 44100));
    // Stop ends the source's clip and its one-shots together, although this one-shot still had a
    // second to run.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(audio->voices().empty());
}

TEST_F(AudioTest, TwoSourcesCrossFade) {
    auto* a = MakeSource("a", Ramp("first", 44100), true);
    auto* b = MakeSource("b", Ramp("second", 44100), true);
    a->Play();
    b->SetVolume(0);
    b->Play();
    // Each step moves 0.25 from one source to the other: a goes 0.75, 0.5, 0.25, 0 and b mirrors
    // it. A volume of zero is not a stop, so a still counts as playing at the end.
    for (int i = 1; i <= 4; ++i) {
        a->SetVolume(1.0f - i * 0.25f);
        b->SetVolume(i * 0.25f);
        Frames(1);
    }
    EXPECT_TRUE(a->isPlaying() && b->isPlaying());
    EXPECT_FLOAT_EQ(VoiceOf("a").volume, 0.0f);
    EXPECT_FLOAT_EQ(VoiceOf("b").volume, 1.0f);
}

TEST_F(AudioTest, SourcesFromTemplatesLoadTheirClipAndPlayOnAwake) {
    // The audio types have to be registered before Instantiate, which looks up "AudioSource" by
    // name.
    RegisterAudioTypes();
    Json node = Json::parse(R"({"name": "jukebox", "components": [
        {"type": "AudioSource", "clip": "Sounds/Music", "volume": 0.5, "loop": true}]})");
    GameObject* go = Templates::Instantiate(node, "test");
    ASSERT_NE(go, nullptr);
    auto* s = go->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_EQ(s->clip(), AudioClip::Load("Sounds/Music")) << "one clip per path";
    EXPECT_GT(s->clip()->length(), 1.0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->loop());
    EXPECT_EQ(audio->played().back().clip, "Sounds/Music");
    ASSERT_NE(AudioClip::Load("Sounds/Click"), nullptr);
    EXPECT_LT(AudioClip::Load("Sounds/Click")->length(), 0.5);
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sounds/Nothing"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Sounds/Nothing"));
}

// A sound is decoded when first needed; one whose file turns out damaged then is logged and silent,
// and playing it ends at once instead of failing.
TEST_F(AudioTest, ADamagedSoundIsLoggedWhenFirstNeededAndPlaysSilent) {
    const auto root = std::filesystem::temp_directory_path() / ("wl_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Sounds");
    std::ofstream(root / "Sounds" / "Cut.wav") << "RIFF\x10\x00\x00\x00WAVEfmt broken";
    const auto previous = Resources::Root();
    Resources::SetRoot(root);
    // Clips are cached by path, so the cache is emptied after the root changes, or a clip from the
    // old root could answer for the new one. It is emptied again at the end so that the damaged
    // clip does not outlive this test.
    AudioClip::ClearCache();
    LogCapture log;
    AudioClipRef cut = AudioClip::Load("Sounds/Cut");
    ASSERT_NE(cut, nullptr) << "the file is there";
    // Length needs the decoded samples, so the error must be in the log by now. A failed decode
    // leaves a length of zero.
    EXPECT_EQ(cut->length(), 0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Sounds/Cut"));
    // The source loops on purpose: repeating an empty clip must end too, and not count as playing
    // for ever.
    AudioSource* s = MakeSource("cut", cut, true);
    s->Play();
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
    AudioClip::ClearCache();
    Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
}

TEST(AudioWithoutSystem, ASourceWithoutAnAudioSystemStaysSilent) {
    Engine::RuntimeOptions o;
    // This runtime is built by hand, without adding an AudioSystem, so Play finds nothing to play
    // on.
    Runtime rt(o);
    Scene* scene = rt.scenes().CreateScene("bare");
    GameObject* go = GameObject::Create("lonely", scene);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(Ramp("x", 100));
    LogCapture log;
    s->Play();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    // Two calls to Play give one warning, which keeps a game without audio from filling its log.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

}  // namespace
