#pragma once
// Plays one clip at a time on its own mixer channel. Its state (playing, paused, position) is
// kept on the engine's real-time clock, the same with or without a sound device: a clip that
// does not loop stops counting as playing once its length has passed.
#include <memory>

#include "engine/core/behaviour.h"

namespace engine {

class AudioClip;
}  // namespace engine

struct Mix_Chunk;

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // Copies carry the clip, looping and volume, not what is playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Setting a clip stops whatever was playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Applies from the next Play.
    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }
    // 0..1, applied at once.
    void setVolume(float volume);
    float volume() const { return volume_; }

    // Plays the clip from its start (restarting it if it was playing). Does nothing while the
    // source is switched off or has no clip.
    void Play();
    // Plays the clip from `seconds` into it (a run brought back to an earlier moment); a looping
    // clip starts from its start.
    void PlayFrom(double seconds);
    void Stop();
    // Holds the position; UnPause goes on from there. Neither does anything out of turn.
    void Pause();
    void UnPause();

    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip (0 when stopped).
    float time() const;

    // Switching a source off stops it.
    void OnDisable() override;

    // Called by the audio module when its device is heard again: a playback that began while it
    // was not (see MixerHeard) is handed to it now, from where it has got to (a looping clip from
    // its start).
    void CatchUp();

private:
    enum class State { Stopped, Playing, Paused };
    double Position() const;
    bool Finished() const;
    void ApplyVolume();
    // The current playback on the device from `seconds` into the clip.
    void PlayOnDevice(double seconds);

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    State state_ = State::Stopped;
    bool playingLoop_ = false;  // looping of the current playback
    double startedAt_ = 0;      // real time at which the current playback was at position 0
    double pausedAt_ = 0;       // position held while paused
    int channel_ = -1;
    bool behind_ = false;  // the device missed the current playback
    // The samples from a PlayFrom's place on: a view of the clip's, played instead of it.
    struct TailDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    std::unique_ptr<Mix_Chunk, TailDeleter> tail_;
};

}  // namespace engine
