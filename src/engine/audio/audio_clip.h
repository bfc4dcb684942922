#pragma once
// A sound: 16-bit PCM samples, interleaved when it has more than one channel. Clips are shared
// (std::shared_ptr) between the lists that hold them and the sources playing them.
//
// A deferred clip knows its length up front and renders its samples on first use, so a silent
// run (headless, tests) never pays for sounds it will not hear. Prepare() renders it on a worker
// thread ahead of time (a browser page has none: there it does nothing); the generator must then
// touch nothing but its own data.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/background_task.h"

namespace engine {

class AudioClip {
    struct Private {};

public:
    // Mono float samples in [-1, 1]; the clip keeps exactly `frames` of them (padding with
    // silence or cutting).
    using Generator = std::function<std::vector<float>()>;

    static std::shared_ptr<AudioClip> FromSamples(std::string name,
                                                  std::vector<std::int16_t> interleaved,
                                                  int channels, int sampleRate);
    static std::shared_ptr<AudioClip> Deferred(std::string name, std::size_t frames, int sampleRate,
                                               Generator generator);
    // Any WAV that SDL reads, converted to 16-bit; nullptr (with a log line naming the file)
    // when it cannot be read.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

    AudioClip(Private, std::string name, int channels, int sampleRate, std::size_t frames);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return frames_; }
    // Seconds.
    double length() const { return static_cast<double>(frames_) / sampleRate_; }
    // Unique in the process; the audio module keys its device copy by it.
    std::uint64_t id() const { return id_; }

    // The samples; a deferred clip renders them now, or waits for the render Prepare started.
    const std::vector<std::int16_t>& samples() const;
    // Whether the samples exist already.
    bool ready() const { return !generator_; }
    // Starts rendering a deferred clip on a worker thread (no-op when ready or already started).
    void Prepare() const;

private:
    std::vector<std::int16_t> Render() const;

    std::string name_;
    int channels_;
    int sampleRate_;
    std::size_t frames_;
    std::uint64_t id_;
    mutable std::vector<std::int16_t> samples_;
    mutable Generator generator_;
    mutable bool rendering_ = false;  // Prepare started the render (into samples_)
    mutable BackgroundTask render_;   // last: joined before the rest goes
};

}  // namespace engine
