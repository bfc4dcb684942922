/*
 * Tests the sound manager through its public calls and the state they leave in two audio sources,
 * one for effects and one for music. The fixture builds a manager on a fresh host object, and the
 * tests then read clip, loop and playing state straight from the sources. Volumes also pass
 * through the encrypted save, so a value set in one run can be checked in the next. One manager is
 * registered at a time, which is why tests that need a new one first restart the engine or destroy
 * the old host.
 */
#include "game/state/sound_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/save/key_role.h"
#include "game/save/save_fixture.h"
#include "game/save/save_system.h"

namespace {

using game::KeyRole;
using game::SaveSystem;
using game::SoundManager;

// Gives the clip a name and a length but no samples: the deferred loader returns an empty vector.
// At 8000 frames a second, 0.5 seconds becomes 4000 frames.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds = 1) {
    const auto frames = static_cast<std::size_t>(seconds * 8000);
    return engine::AudioClip::Deferred(name, frames, 8000, [] { return std::vector<float>{}; });
}

class SoundManagerTest : public testing_support::SaveTest {
protected:
    // A manager on its own object with small named clips: "sfx0".."sfx4", "level0".."level2",
    // "menu0".
    SoundManager& Make(const std::string& name = "SoundManager") {
        auto& host = engine::GameObject::Create(name);
        // Effects must be added before music, because Effects() and Music() find the sources by
        // position, 0 and 1. Swapping these two lines would make the tests inspect the wrong
        // source.
        auto& sfx = host.AddComponent<engine::AudioSource>();
        auto& music = host.AddComponent<engine::AudioSource>();
        SoundManager::ClipList effects, levels, menu{Clip("menu0")};
        for (int i = 0; i < 5; ++i) effects.push_back(Clip("sfx" + std::to_string(i), 0.5));
        for (int i = 0; i < 3; ++i) levels.push_back(Clip("level" + std::to_string(i), 60));
        return host.AddComponent<SoundManager>(effects, levels, menu, &sfx, &music);
    }
    static engine::AudioSource& Music(SoundManager& m) {
        return *m.gameObject().GetComponentsInChildren<engine::AudioSource>()[1];
    }
    static engine::AudioSource& Effects(SoundManager& m) {
        return *m.gameObject().GetComponentsInChildren<engine::AudioSource>()[0];
    }
    // The fallback of -1 lies outside the saved range of 0 to 100, so a missing value can't pass
    // for a saved volume of 0.
    std::int32_t Saved(const char* key) { return SaveSystem::LoadValueOr({key, KeyRole::Volume}, -1); }
};

TEST_F(SoundManagerTest, AFreshInstallPlaysAtFullVolume) {
    SoundManager& m = Make();
    EXPECT_EQ(SoundManager::Instance(), &m);
    EXPECT_EQ(m.GetSfxVolume(), 1.0f);
    EXPECT_EQ(m.GetMusicVolume(), 1.0f);
    EXPECT_EQ(m.LoadSfxVolume(), 1.0f);
    // Reading the default volume must not write it: the key stays absent after the getters and the
    // load above.
    EXPECT_FALSE(SaveSystem::IsThisGameHasGameSave("sfx_vol"));
    EXPECT_TRUE(m.gameObject().persistent());
}

TEST_F(SoundManagerTest, VolumesAreSavedAsTruncatedPercentagesAndComeBackNextRun) {
    // The live volume keeps its exact value; only the saved one loses precision. 0.555 is 55.5
    // percent, is stored as 55 and comes back as 0.55, where rounding would have given 56.
    struct Case {
        float volume;
        std::int32_t saved;
        float restored;
    } cases[] = {{0.555f, 55, 0.55f}, {1.0f, 100, 1.0f}, {0.0f, 0, 0.0f}};
    for (const Case& c : cases) {
        SoundManager& m = Make();
        m.ChangeSfxSourceVolume(c.volume);
        m.ChangeMusicSourceVolume(c.volume);
        EXPECT_EQ(m.GetSfxVolume(), c.volume);
        EXPECT_EQ(Saved("sfx_vol"), c.saved) << c.volume;
        EXPECT_EQ(Saved("music_vol"), c.saved) << c.volume;
        EXPECT_NE(prefs().GetString("sfx_vol"), std::to_string(c.saved));  // encrypted

        StartEngine();  // the next run
        SoundManager& next = Make();
        EXPECT_FLOAT_EQ(next.GetSfxVolume(), c.restored) << c.volume;
        EXPECT_FLOAT_EQ(next.GetMusicVolume(), c.restored) << c.volume;
        // Starts afresh once more, so that the manager made for the next case isn't a later copy
        // beside `next`, which would be destroyed.
        StartEngine();
    }
}

TEST_F(SoundManagerTest, MusicComesFromTheMenuOrTheLevelListAndLoopsAsAsked) {
    SoundManager& m = Make();
    engine::AudioSource& music = Music(m);
    m.PlayMusic(0, true, true);
    EXPECT_EQ(music.clip()->name(), "menu0");
    EXPECT_TRUE(music.loop());
    EXPECT_TRUE(music.isPlaying());
    m.PlayMusic(2, false, false);
    EXPECT_EQ(music.clip()->name(), "level2");
    EXPECT_FALSE(music.loop());
    EXPECT_TRUE(music.isPlaying());

    m.PauseMusic();
    EXPECT_FALSE(music.isPlaying());
    engine().RunFrames(30);
    m.UnpauseMusic();
    EXPECT_TRUE(music.isPlaying());

    m.PlayMusic(0, true, true);
    m.StopMusic();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(music.loop());
    // Unpausing resumes only what was paused, so a stop has to survive this call.
    m.UnpauseMusic();  // the resume after a crash does not bring stopped music back
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(SoundManagerTest, ASecondEffectCutsTheFirstOffAndBadIndicesAreIgnored) {
    SoundManager& m = Make();
    engine::AudioSource& sfx = Effects(m);
    m.PlaySFX(3);
    EXPECT_EQ(sfx.clip()->name(), "sfx3");
    // Lets the first effect advance, so the time of 0 checked below shows that the second one
    // starts from its beginning.
    engine().RunFrames(6);
    m.PlaySFX(4);
    EXPECT_EQ(sfx.clip()->name(), "sfx4");
    EXPECT_EQ(sfx.time(), 0.0f);
    EXPECT_TRUE(sfx.isPlaying());

    engine::Log::setThreshold(engine::Log::Level::Silent);
    // Each index lies just outside its list: effects end at 4, levels at 2, and -1 is below the
    // first menu clip. The effect already chosen stays, and the music source, never given a valid
    // index, still has no clip.
    m.PlaySFX(5);
    m.PlayMusic(3, false, false);
    m.PlayMusic(-1, true, true);
    engine::Log::setThreshold(engine::Log::Level::Info);
    EXPECT_EQ(sfx.clip()->name(), "sfx4");
    EXPECT_EQ(Music(m).clip(), nullptr);
}

TEST_F(SoundManagerTest, ALaterCopyDestroysItsOwnObject) {
    SoundManager& first = Make("first");
    first.ChangeMusicSourceVolume(0.3f);
    SoundManager& copy = Make("copy");
    engine::GameObject* copyObject = &copy.gameObject();
    EXPECT_EQ(SoundManager::Instance(), &first);
    // The copy is marked destroyed during its own creation, yet can still be read here because no
    // frame has run. After the next frame the pointer isn't used again.
    EXPECT_TRUE(copyObject->destroyed());
    // Lets the copy's removal finish; its teardown must not clear the registration held by the
    // first manager.
    engine().RunFrames(1);
    EXPECT_EQ(SoundManager::Instance(), &first);
    EXPECT_FLOAT_EQ(first.GetMusicVolume(), 0.3f);

    // Once the registered manager is gone, the next one takes over.
    engine::Destroy(first.gameObject());
    // The registration is dropped at the Destroy call itself, before a frame runs.
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    engine().RunFrames(1);
    SoundManager& next = Make("next");
    EXPECT_EQ(SoundManager::Instance(), &next);
    // The new manager gets 0.3 from the save, where the first one's change was stored as 30.
    EXPECT_FLOAT_EQ(next.GetMusicVolume(), 0.3f);
}

TEST_F(SoundManagerTest, CreateSoundManagerUsesTheGamesSounds) {
    auto& host = engine::GameObject::Create("SoundManager");
    SoundManager& m = game::CreateSoundManager(host, 2);
    EXPECT_EQ(SoundManager::Instance(), &m);
    m.PlayMusic(1, false, false);
    EXPECT_EQ(Music(m).clip()->name(), "level music 1");
    m.PlayMusic(0, true, true);
    EXPECT_EQ(Music(m).clip()->name(), "menu music");
    m.PlaySFX(4);
    EXPECT_EQ(Effects(m).clip()->name(), "sfx coin counted");
    // Headless: nothing is rendered for sounds nobody hears.
    EXPECT_FALSE(Music(m).clip()->ready());
}

}  // namespace
