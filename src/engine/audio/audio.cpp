/*
 * Opens a sound device through SDL and its mixer, gives each audio source a mixer channel, and
 * turns clips into chunks the device can play. `channelUsers_` is indexed by channel number, and
 * `converted_` keeps one chunk per clip id. With no device open, as in a headless run, sources
 * still get channel numbers but ChunkFor gives them no chunk. A clip must be dropped through
 * Forget before its samples go, since a chunk may point straight into them.
 */
#include "engine/audio/audio.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;  // about 23 ms of latency
// The game's sounds are mono: a mono device plays them with no conversion and no copy.
constexpr int kChannels = 1;
}  // namespace

Audio::Audio() {
    if (Engine::Get().options().headless) return;  // headless runs make no sound
    if (Open(nullptr)) return;
    Log::Warning("audio: no sound device ({}); playing silently", SDL_GetError());
    Open("dummy");
}

// The order matters: channels stop before their chunks are freed, and the mixer closes before
// SDL's audio does. `sdlAudio_` is checked apart from `open_` because Open can fail after SDL's
// audio has started.
Audio::~Audio() {
    if (open_) {
        const MixerFunctions& mix = *Mixer();
        mix.HaltChannel(-1);
        for (auto& [id, c] : converted_) mix.FreeChunk(c.chunk);
        mix.CloseAudio();
    }
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Audio& Audio::Get() {
    return Engine::Get().Use<Audio>();
}

bool Audio::Open(const char* driver) {
    // An earlier attempt may have started SDL's audio and then failed to open the mixer. It is
    // shut down first, so that the driver hint below takes effect on a new start.
    if (sdlAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudio_ = false;
    }
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    sdlAudio_ = true;
    const MixerFunctions* mix = Mixer();
    if (!mix || mix->OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize) != 0) return false;
    int channels = 0;
    // The device may run in another format than the one asked for; ChunkFor converts to what is
    // read here.
    mix->QuerySpec(&frequency_, &format_, &channels);
    channels_ = channels;
    driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    mix->AllocateChannels(static_cast<int>(channelUsers_.size()));
    open_ = true;
    heard_ = MixerHeard();
    return true;
}

void Audio::PollInput() {
    if (!open_) return;
    const bool before = heard_;
    heard_ = MixerHeard();
    // Sources catch up only when sound goes from unheard to heard, not on every frame it can be
    // heard.
    if (heard_ && !before)
        for (AudioSource* source : channelUsers_)
            if (source) source->CatchUp();
}

int Audio::ReserveChannel(AudioSource& source) {
    // The lowest free slot is reused before the list grows: with channel 1 free among three, the
    // result is 1; with all three taken, it is 3. The number is worked out before push_back, which
    // may invalidate the iterator.
    auto it = std::find(channelUsers_.begin(), channelUsers_.end(), nullptr);
    const int channel = static_cast<int>(it - channelUsers_.begin());
    if (it == channelUsers_.end())
        channelUsers_.push_back(&source);
    else
        *it = &source;
    if (open_) Mixer()->AllocateChannels(static_cast<int>(channelUsers_.size()));
    return channel;
}

void Audio::ReleaseChannel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channelUsers_.size())) return;
    if (open_) Mixer()->HaltChannel(channel);
    // The slot is emptied, not erased, because erasing it would shift the channel numbers other
    // sources hold.
    channelUsers_[static_cast<std::size_t>(channel)] = nullptr;
}

// Null when no device is open or the clip cannot be converted or loaded. Failures are not stored,
// so the next call tries again.
Mix_Chunk* Audio::ChunkFor(const AudioClip& clip) {
    if (!open_) return nullptr;
    if (auto it = converted_.find(clip.id()); it != converted_.end()) return it->second.chunk;
    const std::vector<std::int16_t>& pcm = clip.samples();
    const auto length = static_cast<Uint32>(pcm.size() * sizeof(std::int16_t));
    Converted c;
    if (format_ == AUDIO_S16SYS && channels_ == clip.channels() &&
        frequency_ == clip.sampleRate()) {
        // Already in the device's format: play the clip's own samples (it outlives the chunk,
        // which is dropped by Forget when the clip goes).
        c.chunk = Mixer()->QuickLoad_RAW(
            const_cast<Uint8*>(reinterpret_cast<const Uint8*>(pcm.data())), length);
    } else {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()),
                              clip.sampleRate(), format_, static_cast<Uint8>(channels_),
                              frequency_) < 0) {
            Log::Error("audio: cannot convert {} for the device: {}", clip.name(), SDL_GetError());
            return nullptr;
        }
        // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000
        // bytes with a len_mult of 2 take 2000. Afterwards it is cut to the length really
        // produced.
        c.bytes.resize(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
        std::copy_n(reinterpret_cast<const Uint8*>(pcm.data()), length, c.bytes.begin());
        cvt.buf = c.bytes.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0) {
            Log::Error("audio: cannot convert {} for the device: {}", clip.name(), SDL_GetError());
            return nullptr;
        }
        c.bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
        c.chunk = Mixer()->QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    }
    if (!c.chunk) {
        Log::Error("audio: cannot load {}: {}", clip.name(), SDL_GetError());
        return nullptr;
    }
    // Moving the vector keeps its heap buffer, so the chunk's pointer into `bytes` stays valid
    // inside the map.
    return converted_.emplace(clip.id(), std::move(c)).first->second.chunk;
}

// The chunk is freed before the entry is erased, because erasing releases the converted bytes it
// may still be playing from. An id with no chunk is ignored.
void Audio::Forget(std::uint64_t clipId) {
    auto it = converted_.find(clipId);
    if (it == converted_.end()) return;
    Mixer()->FreeChunk(it->second.chunk);  // halts the channels playing it
    converted_.erase(it);
}

}  // namespace engine
