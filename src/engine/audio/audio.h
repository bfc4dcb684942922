#pragma once
// The sound device, on SDL_mixer (in a browser page, on the page's Web Audio through the same
// table). A windowed run opens the default device and, when none opens, falls back to SDL's
// silent "dummy" driver; a headless run opens nothing. Either way audio sources keep their full
// logical state (playing, paused, position), so the game behaves the same with or without sound.
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/module.h"

namespace engine {

class AudioClip;
class AudioSource;

class Audio : public Module {
public:
    Audio();
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The module of the running engine (created, and the device opened, on first use).
    static Audio& Get();

    // A mixer device is open (a real one or the silent dummy driver).
    bool outputOpen() const { return open_; }
    // SDL's name of the driver in use ("" when none is open).
    const std::string& driver() const { return driver_; }

    // What the device plays is heard (see MixerHeard), as of this frame's start.
    bool heard() const { return heard_; }
    // Once the device is heard again, the sources whose playback it missed join in.
    void PollInput() override;

    // Mixer channels for sources: one each, for the source's lifetime.
    int ReserveChannel(AudioSource& source);
    void ReleaseChannel(int channel);
    // The clip as the device plays it, made on first use: its own samples when they match the
    // device's format (mono 16-bit 44.1 kHz, as the synthesiser makes them), else a converted
    // copy the module owns. Dropped when the clip goes (Forget) or the module does; nullptr when
    // no device is open.
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void Forget(std::uint64_t clipId);

private:
    bool Open(const char* driver);

    struct Converted {
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    bool open_ = false;
    bool heard_ = false;
    bool sdlAudio_ = false;
    std::string driver_;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    std::vector<AudioSource*> channelUsers_;  // by channel; nullptr when free
    std::unordered_map<std::uint64_t, Converted> converted_;
};

}  // namespace engine
