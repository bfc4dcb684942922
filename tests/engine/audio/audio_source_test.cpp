#include "engine/audio/audio_source.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// A one-second deferred clip that counts its renders.
std::shared_ptr<AudioClip> Tone(int* renders = nullptr) {
    return AudioClip::Deferred("tone", 44100, 44100, [renders] {
        if (renders) ++*renders;
        return std::vector<float>(44100, 0.25f);
    });
}

class AudioSourceTest : public testing_support::EngineTest {
protected:
    AudioSource& Source() {
        return engine::GameObject::Create("speaker").AddComponent<AudioSource>();
    }
    void Seconds(double s) { engine().RunFrames(static_cast<int>(s * 8), 0.125); }
};

TEST_F(AudioSourceTest, AClipStopsPlayingWhenItsLengthHasPassedInRealTime) {
    int renders = 0;
    AudioSource& src = Source();
    src.setClip(Tone(&renders));
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    engine::Time::setTimeScale(0);  // real time: a paused game does not hold the sound
    Seconds(0.5);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_FLOAT_EQ(src.time(), 0.5f);
    Seconds(0.5);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(src.time(), 0.0f);
    // Headless: silent, and nothing was rendered for it.
    EXPECT_FALSE(engine::Audio::Get().outputOpen());
    EXPECT_EQ(renders, 0);
}

TEST_F(AudioSourceTest, LoopingGoesOnAndPauseHoldsThePosition) {
    AudioSource& src = Source();
    src.setClip(Tone());
    src.setLoop(true);
    src.Play();
    Seconds(1.25);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_FLOAT_EQ(src.time(), 0.25f);
    src.Pause();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(src.isPaused());
    Seconds(3);
    EXPECT_FLOAT_EQ(src.time(), 0.25f);
    src.UnPause();
    Seconds(0.5);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_FLOAT_EQ(src.time(), 0.75f);
    src.Stop();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(src.time(), 0.0f);
    src.UnPause();  // a stopped source is not started by UnPause
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndANewClipStopsTheOldOne) {
    AudioSource& src = Source();
    src.setClip(Tone());
    src.Play();
    Seconds(0.5);
    src.Play();
    EXPECT_EQ(src.time(), 0.0f);
    src.setClip(Tone());
    EXPECT_FALSE(src.isPlaying());
    src.setLoop(true);  // looping applies from the next Play
    src.Play();
    Seconds(2);
    EXPECT_TRUE(src.isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndASwitchedOffSourceStaysQuiet) {
    AudioSource& src = Source();
    src.setVolume(1.5f);
    EXPECT_EQ(src.volume(), 1.0f);
    src.setVolume(-2);
    EXPECT_EQ(src.volume(), 0.0f);
    src.setClip(Tone());
    src.Play();
    src.gameObject().SetActive(false);
    EXPECT_FALSE(src.isPlaying());
    src.Play();
    EXPECT_FALSE(src.isPlaying());
    AudioSource& empty = Source();
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());
}

// A windowed run with no sound device (the tests run with SDL_AUDIODRIVER=dummy): the mixer is
// open on the silent driver and really plays.
TEST(AudioDeviceTest, AWindowedRunPlaysThroughTheMixerSilently) {
    engine::EngineOptions options;
    options.headless = false;
    engine::Engine e(options);
    engine::Audio& audio = engine::Audio::Get();
    ASSERT_TRUE(audio.outputOpen());
    EXPECT_EQ(audio.driver(), "dummy");
    int renders = 0;
    auto clip = Tone(&renders);
    auto& src = engine::GameObject::Create("speaker").AddComponent<AudioSource>();
    src.setClip(clip);
    src.setVolume(0.5f);
    // Looping: the silent driver may mix faster than real time, and the channel must still be
    // busy when it is paused below.
    src.setLoop(true);
    src.Play();
    EXPECT_EQ(renders, 1);
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME / 2);  // the average over our one channel
    // The mixer marks a paused channel with the SDL tick count, which is still 0 in the first
    // millisecond after the audio device opened: let the clock move past it.
    SDL_Delay(5);
    src.Pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    src.UnPause();
    src.Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);

    // A clip in another format (a stereo WAV, say) is converted for the device.
    std::vector<std::int16_t> stereo(2 * 22050, 1000);
    src.setClip(AudioClip::FromSamples("stereo", stereo, 2, 22050));
    src.Play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_FLOAT_EQ(src.clip()->length(), 1.0f);

    // From the middle (a run brought back to an earlier moment): the mixer plays the rest, and
    // the place counts on from there; past the end nothing plays.
    src.setLoop(false);
    src.PlayFrom(0.5);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_NEAR(src.time(), 0.5f, 0.01f);
    src.PlayFrom(2);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(src.isPlaying());
}

TEST(AudioDeviceTest, WhenNoDeviceOpensItFallsBackToTheSilentDriver) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Log::setThreshold(engine::Log::Level::Silent);
    {
        engine::EngineOptions options;
        options.headless = false;
        engine::Engine e(options);
        EXPECT_TRUE(engine::Audio::Get().outputOpen());
        EXPECT_EQ(engine::Audio::Get().driver(), "dummy");
    }
    engine::Log::setThreshold(engine::Log::Level::Info);
    if (before)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
