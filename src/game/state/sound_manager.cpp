/*
 * Plays effects and music through two audio sources, choosing clips by index from three lists, and
 * keeps each volume in the saves as a percentage. CreateSoundManager puts the sources and the
 * manager on one object, and Awake registers it and applies the saved volumes. A request with no
 * source or no such clip leaves playback as it is. For the play state it records the playing clip
 * by address together with its time.
 */
#include "game/state/sound_manager.h"

#include <cstdint>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "game/state/sound_bank.h"

namespace game {

SoundManager::SoundManager(ClipList sfxClips, ClipList levelMusicClips, ClipList mainMenuMusicClips,
                           engine::AudioSource* sfxAudioSource,
                           engine::AudioSource* musicAudioSource)
    : _sfxClips(std::move(sfxClips)),
      _levelMusicClips(std::move(levelMusicClips)),
      _mainMenuMusicClips(std::move(mainMenuMusicClips)),
      _sfxAudioSource(sfxAudioSource),
      _musicAudioSource(musicAudioSource) {}

void SoundManager::Awake() {
    // Only the manager that registers joins the play state and prepares its clips; a copy skips
    // this block but still runs the lines after it.
    if (RegisterOrDestroyCopy(*this)) {
        _playState.Register(*this);
        // Render every clip on worker threads now, so no first play waits for it (only when
        // there is a device to hear them).
        if (engine::Audio::Get().outputOpen())
            for (const ClipList* list : {&_sfxClips, &_mainMenuMusicClips, &_levelMusicClips})
                for (const auto& clip : *list)
                    if (clip) clip->Prepare();
    }
    gameObject().DontDestroyOnLoad();
    if (_sfxAudioSource) _sfxAudioSource->setVolume(LoadSfxVolume());
    if (_musicAudioSource) _musicAudioSource->setVolume(LoadMusicVolume());
}

void SoundManager::CaptureState(engine::SnapshotWriter& out) const {
    const engine::AudioSource* music = _musicAudioSource.get();
    // A null clip is written when nothing is playing. The time follows in either case, so
    // RestoreState can read the same two values every time.
    out.Put(music && music->isPlaying() ? music->clip().get() : nullptr);
    out.Put(music ? static_cast<double>(music->time()) : 0.0);
}

void SoundManager::RestoreState(engine::SnapshotReader& in) {
    const auto* clip = in.Get<const engine::AudioClip*>();
    const auto at = in.Get<double>();
    engine::AudioSource* music = _musicAudioSource.get();
    if (in.failed() || !music) return;
    // Nothing was playing at the capture, so the music stops. Otherwise it resumes only if the
    // source still holds the same clip; the saved address is compared and never dereferenced, so
    // it does not matter here whether that clip still exists.
    if (!clip) {
        music->Stop();
    } else if (music->clip().get() == clip) {
        music->PlayFrom(at);
    }
}

void SoundManager::OnCloned(const engine::CloneMap& map) {
    // Passes both references through the clone map, so that a cloned manager does not go on
    // driving the sources of the object it was cloned from.
    _sfxAudioSource = map(_sfxAudioSource.get());
    _musicAudioSource = map(_musicAudioSource.get());
}

std::shared_ptr<engine::AudioClip> SoundManager::Pick(const ClipList& clips, int index,
                                                      const char* list) {
    // With five clips, indices 0 to 4 pass; -1, 5 and an empty slot in the list all end in the
    // warning and a null result.
    if (index >= 0 && index < static_cast<int>(clips.size()) && clips[index]) return clips[index];
    engine::Log::Warning("sound: no {} clip {} (there are {})", list, index, clips.size());
    return nullptr;
}

void SoundManager::PlaySFX(int clipIndex) {
    if (!_sfxAudioSource) return;
    auto clip = Pick(_sfxClips, clipIndex, "sound effect");
    // Checked before the source is touched, so a bad index does not cut off the effect now
    // playing.
    if (!clip) return;
    _sfxAudioSource->setClip(std::move(clip));
    _sfxAudioSource->Play();
}

void SoundManager::PlayMusic(int clipIndex, bool loop, bool mainMenu) {
    if (!_musicAudioSource) return;
    auto clip = mainMenu ? Pick(_mainMenuMusicClips, clipIndex, "menu music")
                         : Pick(_levelMusicClips, clipIndex, "level music");
    if (!clip) return;
    _musicAudioSource->setClip(std::move(clip));
    _musicAudioSource->setLoop(loop);
    _musicAudioSource->Play();
}

void SoundManager::StopMusic() {
    if (!_musicAudioSource) return;
    _musicAudioSource->Stop();
    _musicAudioSource->setLoop(false);
}

void SoundManager::PauseMusic() {
    if (_musicAudioSource) _musicAudioSource->Pause();
}

void SoundManager::UnpauseMusic() {
    if (_musicAudioSource) _musicAudioSource->UnPause();
}

float SoundManager::GetSfxVolume() const {
    return _sfxAudioSource ? _sfxAudioSource->volume() : 0.0f;
}

float SoundManager::GetMusicVolume() const {
    return _musicAudioSource ? _musicAudioSource->volume() : 0.0f;
}

void SoundManager::ChangeSfxSourceVolume(float volume) {
    if (!_sfxAudioSource) return;
    // Set before saving, because SaveSfxVolume reads the volume back from the source.
    _sfxAudioSource->setVolume(volume);
    SaveSfxVolume();
}

void SoundManager::ChangeMusicSourceVolume(float volume) {
    if (!_musicAudioSource) return;
    _musicAudioSource->setVolume(volume);
    SaveMusicVolume();
}

float SoundManager::LoadSfxVolume() const {
    return LoadVolume(keys::kSfxVolume);
}

float SoundManager::LoadMusicVolume() const {
    return LoadVolume(keys::kMusicVolume);
}

void SoundManager::SaveSfxVolume() const {
    if (_sfxAudioSource) SaveVolume(keys::kSfxVolume, _sfxAudioSource->volume());
}

void SoundManager::SaveMusicVolume() const {
    if (_musicAudioSource) SaveVolume(keys::kMusicVolume, _musicAudioSource->volume());
}

float SoundManager::LoadVolume(const FixedKey& key) {
    // A saved 75 becomes 0.75; the default of 100 is a percentage too, and gives full volume.
    return static_cast<float>(SaveSystem::LoadValueOr(key, 100)) / 100.0f;
}

// Inverse of LoadVolume except for the lost fraction: 0.759 is saved as 75 and comes back as 0.75,
// so a reloaded volume can be almost one percent lower than the one set.
void SoundManager::SaveVolume(const FixedKey& key, float volume) {
    const auto percent = static_cast<std::int32_t>(volume * 100);  // truncated toward zero
    SaveSystem::SaveValue(percent, key);
}

SoundManager& CreateSoundManager(engine::GameObject& host, int levelCount) {
    // The two sources come first because the manager's constructor takes their addresses, and its
    // Awake sets their volumes.
    auto& sfx = host.AddComponent<engine::AudioSource>();
    auto& music = host.AddComponent<engine::AudioSource>();
    return host.AddComponent<SoundManager>(SoundBank::SoundEffects(),
                                           SoundBank::LevelMusic(levelCount),
                                           SoundBank::MenuMusic(), &sfx, &music);
}

}  // namespace game
