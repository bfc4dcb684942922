#pragma once
// One voice's tone source for the synthesiser: a phase that advances with the frequency, shaped
// into a waveform. Square and saw are band-limited (poly-BLEP) so high notes do not alias
// into a harsh buzz; noise is a seeded white noise, the same every render.
#include <cstdint>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

class Oscillator {
public:
    // `pulseWidth` (0..1) shapes the square: 0.5 hollow, 0.25 / 0.125 thinner and brighter.
    explicit Oscillator(Waveform waveform, float pulseWidth = 0.5f, std::uint32_t seed = 1);

    // The next sample in [-1, 1] at `frequency` Hz for a stream of `sampleRate` samples/s.
    float Next(double frequency, double sampleRate);

private:
    Waveform waveform_;
    double pulseWidth_;
    double phase_ = 0;  // 0..1
    std::uint32_t noise_;
};

}  // namespace engine
