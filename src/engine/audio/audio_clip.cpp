/*
 * Holds the 16-bit samples of a sound, taken from memory, read from a WAV or rendered by a
 * generator. LoadWav converts and ends in FromSamples, which has the samples at once; Deferred
 * stores only the generator and the length. Its samples then appear on the first samples() call,
 * either rendered there or collected from the worker that Prepare started. A set generator_ marks
 * a clip whose samples must still be fetched that way.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

std::atomic<std::uint64_t> nextId{0};

std::vector<std::int16_t> ToPcm(const std::vector<float>& mono, std::size_t frames) {
    std::vector<std::int16_t> out(frames, 0);
    const std::size_t n = std::min(frames, mono.size());
    for (std::size_t i = 0; i < n; ++i) {
        const float v = std::clamp(mono[i], -1.0f, 1.0f) * 32767;
        // A half is added away from zero because the cast truncates: 0.5 becomes 16383.5, then
        // 16384. Full scale is 32767 on both sides, so -1 gives -32767.
        out[i] = static_cast<std::int16_t>(v + (v >= 0 ? 0.5f : -0.5f));  // rounded
    }
    return out;
}

}  // namespace

AudioClip::AudioClip(Private, std::string name, int channels, int sampleRate, std::size_t frames)
    : name_(std::move(name)),
      channels_(std::max(1, channels)),
      sampleRate_(std::max(1, sampleRate)),
      frames_(frames),
      id_(++nextId) {}

AudioClip::~AudioClip() {
    render_.Join();
    // Looked up, not created with Audio::Get(), so a clip going after the engine or in a run
    // without sound does not bring the module up.
    if (Engine* e = Engine::TryGet())
        if (Audio* audio = e->Find<Audio>()) audio->Forget(id_);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name,
                                                  std::vector<std::int16_t> interleaved,
                                                  int channels, int sampleRate) {
    channels = std::max(1, channels);
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    // Drops an incomplete last frame: 7 stereo samples make 3 frames, so 6 stay.
    interleaved.resize(frames * static_cast<std::size_t>(channels));
    auto clip =
        std::make_shared<AudioClip>(Private{}, std::move(name), channels, sampleRate, frames);
    clip->samples_ = std::move(interleaved);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, std::size_t frames, int sampleRate,
                                               Generator generator) {
    auto clip = std::make_shared<AudioClip>(Private{}, std::move(name), 1, sampleRate, frames);
    clip->generator_ = std::move(generator);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) {
        Log::Error("audio: cannot read the sound file {}: {}", path, SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, wav.channels,
                          wav.freq) < 0) {
        Log::Error("audio: unsupported sample format in {}: {}", path, SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
    // the input.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
    std::copy(buffer, buffer + length, work.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("audio: cannot convert {}: {}", path, SDL_GetError());
        return nullptr;
    }
    // len_cvt is filled in by SDL_ConvertAudio, so without a conversion the input length counts.
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    std::copy_n(work.data(), pcm.size() * sizeof(std::int16_t),
                reinterpret_cast<Uint8*>(pcm.data()));
    return FromSamples(path, std::move(pcm), wav.channels, wav.freq);
}

std::vector<std::int16_t> AudioClip::Render() const {
    return ToPcm(generator_(), frames_);
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (generator_) {
        if (rendering_)
            render_.Join();
        else
            samples_ = Render();
        // Cleared only after the render, since the worker may be calling it until Join returns;
        // from here on ready() is true and later calls return the stored samples.
        generator_ = nullptr;
    }
    return samples_;
}

void AudioClip::Prepare() const {
    // A browser page has only the one thread: rendering every clip ahead there would hold up its
    // start, so each renders when first played.
#ifndef __EMSCRIPTEN__
    if (!generator_ || rendering_) return;
    // The worker reads only the generator and the frame count and writes only the samples;
    // samples() joins it before anyone reads them.
    rendering_ = true;
    render_.Start([this] { samples_ = Render(); });
#endif
}

}  // namespace engine
