#pragma once
// The game's one audio owner: a player for sound effects and one for music, made with the
// first scene and kept across scene loads. Volumes are restored from the saves on creation
// and saved at every change.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "game/save/save_key.h"
#include "game/state/play_state.h"

namespace game {

class SoundManager : public engine::Behaviour,
                     public engine::Singleton<SoundManager>,
                     public engine::SnapshotPart {
public:
    using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

    // The clips by index and the two players (behaviours on this object or below it, which the
    // manager does not own).
    SoundManager(ClipList sfxClips, ClipList levelMusicClips, ClipList mainMenuMusicClips,
                 engine::AudioSource* sfxAudioSource, engine::AudioSource* musicAudioSource);

    // Plays effect `clipIndex` from its start, cutting off the effect playing.
    void PlaySFX(int clipIndex);
    // Plays menu music `clipIndex` (mainMenu) or the music of level `clipIndex`.
    void PlayMusic(int clipIndex, bool loop, bool mainMenu);
    // Stops the music and clears its looping.
    void StopMusic();
    void PauseMusic();
    void UnpauseMusic();

    float GetSfxVolume() const;
    float GetMusicVolume() const;
    // Sets a player's volume (0..1) and saves it at once.
    void ChangeSfxSourceVolume(float volume);
    void ChangeMusicSourceVolume(float volume);
    // The saved volume, 1 when none is saved.
    float LoadSfxVolume() const;
    float LoadMusicVolume() const;
    // Saves the player's volume as a whole percentage (truncated).
    void SaveSfxVolume() const;
    void SaveMusicVolume() const;

    // Registers itself (or, if a live manager exists, destroys its own object), survives scene
    // loads, and restores both volumes.
    void Awake() override;

    // The music playing and how far it has come: a run brought back hears it from there.
    void CaptureState(engine::SnapshotWriter& out) const override;
    void RestoreState(engine::SnapshotReader& in) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    static float LoadVolume(const FixedKey& key);
    static void SaveVolume(const FixedKey& key, float volume);
    // The clip at `index`, or nullptr (with a log line) when there is none.
    static std::shared_ptr<engine::AudioClip> Pick(const ClipList& clips, int index,
                                                   const char* list);

    ClipList _sfxClips;
    ClipList _levelMusicClips;
    ClipList _mainMenuMusicClips;
    engine::Ref<engine::AudioSource> _sfxAudioSource;
    engine::Ref<engine::AudioSource> _musicAudioSource;
    PlayStateRegistration _playState;
};

// Builds the sound manager on `host` (an object of the first scene): two audio sources and the
// manager with the game's clips from SoundBank, one level music per level for `levelCount`
// levels (the size of the level list).
SoundManager& CreateSoundManager(engine::GameObject& host, int levelCount);

}  // namespace game
