/*
 * Runs playback as arithmetic on the real-time clock and has the mixer channel follow. startedAt_
 * is the moment at which the position was 0, so position, end and time() come from it without
 * asking the device. PlayFrom sets this state first and then calls PlayOnDevice, which hands over
 * the samples or, on a device not heard yet, sets behind_ for CatchUp to do it later. The end of a
 * clip changes no state: state_ stays Playing and Finished() works it out on each query.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {

namespace {

double Now() {
    return Time::unscaledTime();
}

// The open device, if the audio module exists and has one: looked up rather than created, so
// that a source stopping during shutdown does not open a device.
bool DeviceOpen() {
    Engine* e = Engine::TryGet();
    Audio* audio = e ? e->Find<Audio>() : nullptr;
    return audio && audio->outputOpen();
}

}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip_(other.clip_), loop_(other.loop_), volume_(other.volume_) {}

AudioSource::~AudioSource() {
    if (channel_ < 0) return;
    // tail_ is freed with this source, so the channel stops reading it before going back to the
    // module.
    if (tail_ && DeviceOpen()) Mixer()->HaltChannel(channel_);
    if (Engine* e = Engine::TryGet())
        if (Audio* audio = e->Find<Audio>()) audio->ReleaseChannel(channel_);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Stops first, as the channel may be reading samples that go with the old clip.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    if (channel_ >= 0 && DeviceOpen())
        Mixer()->Volume(channel_, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

void AudioSource::Play() {
    PlayFrom(0);
}

void AudioSource::PlayFrom(double seconds) {
    if (!clip_ || !isActiveAndEnabled()) return;
    Audio& audio = Audio::Get();
    if (channel_ < 0) channel_ = audio.ReserveChannel(*this);
    playingLoop_ = loop_;
    // The mixer repeats the chunk it is given, so a loop begun from a tail would repeat only the
    // tail.
    if (playingLoop_) seconds = 0;
    state_ = State::Playing;
    startedAt_ = Now() - std::max(seconds, 0.0);
    PlayOnDevice(seconds);
}

void AudioSource::PlayOnDevice(double seconds) {
    Audio& audio = Audio::Get();
    // Whatever played goes first (the view of a clip's samples with it).
    if (DeviceOpen()) Mixer()->HaltChannel(channel_);
    tail_.reset();
    // A device not heard yet gets the playback once it is: the clip need not be rendered and
    // handed over before then.
    behind_ = DeviceOpen() && !audio.heard();
    if (behind_) return;
    Mix_Chunk* chunk = audio.ChunkFor(*clip_);
    if (!chunk) return;
    ApplyVolume();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (seconds > 0 && Mixer()->QuerySpec(&frequency, &format, &channels)) {
        const Uint32 frame = SDL_AUDIO_BITSIZE(format) / 8 * static_cast<Uint32>(channels);
        // Floored to a whole frame before scaling to bytes, so the view never starts inside a
        // sample: 0.5 s at 44100 Hz mono 16-bit is 22050 frames, byte 44100.
        const double at = std::floor(seconds * frequency) * frame;
        if (at >= chunk->alen) return;  // past its end: nothing left to hear
        const auto offset = static_cast<Uint32>(at);
        tail_.reset(Mixer()->QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset));
        if (tail_) chunk = tail_.get();
    }
    Mixer()->PlayChannel(channel_, chunk, playingLoop_ ? -1 : 0);
}

void AudioSource::TailDeleter::operator()(Mix_Chunk* chunk) const {
    Mixer()->FreeChunk(chunk);  // the view only: the samples stay the clip's
}

void AudioSource::CatchUp() {
    if (!behind_ || state_ != State::Playing) return;
    if (Finished()) {
        behind_ = false;
        return;
    }
    // The loop starts over on the device, so the clock does too.
    if (playingLoop_) startedAt_ = Now();
    PlayOnDevice(Position());
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    behind_ = false;
    // SDL_mixer takes channel -1 as every channel, hence the check.
    if (channel_ >= 0 && DeviceOpen()) Mixer()->HaltChannel(channel_);
    tail_.reset();
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    // Read before state_ changes, because Position() returns pausedAt_ itself once paused.
    pausedAt_ = Position();
    state_ = State::Paused;
    if (DeviceOpen()) Mixer()->Pause(channel_);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    // Leaves the pause out: held at 3 and resumed at clock 20, it stores 17.
    startedAt_ = Now() - pausedAt_;
    if (behind_)
        CatchUp();
    else if (DeviceOpen())
        Mixer()->Resume(channel_);
}

void AudioSource::OnDisable() {
    Stop();
}

double AudioSource::Position() const {
    return state_ == State::Paused ? pausedAt_ : Now() - startedAt_;
}

bool AudioSource::Finished() const {
    return !playingLoop_ && (!clip_ || Position() >= clip_->length());
}

bool AudioSource::isPlaying() const {
    return state_ == State::Playing && !Finished();
}

float AudioSource::time() const {
    if (state_ == State::Stopped || !clip_ || Finished()) return 0;
    const double length = clip_->length();
    const double p = Position();
    // 5 s into a looping 2 s clip gives 1; the length check keeps fmod from dividing by zero.
    return static_cast<float>(playingLoop_ && length > 0 ? std::fmod(p, length) : p);
}

}  // namespace engine
