/*
 * Synthesises one note and adds it to a buffer, leaving what is already there so that notes can
 * overlap. Each sample runs from one or two oscillators through the low-pass, then the optional
 * high-pass, and is scaled by the envelope. Phase and filter memory are local to the call, so a
 * note does not depend on those rendered before it.
 */
#include "engine/audio/instrument.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Coefficient of a one-pole low-pass at `cutoff` Hz.
float OnePole(float cutoff, int sampleRate) {
    // A coefficient of 1 makes the filter follow its input exactly, which is how a lowpass of 0
    // leaves the sound open.
    if (cutoff <= 0) return 1;
    // For example, 1000 Hz at 44100 samples/s gives about 0.133: each sample closes 13% of the gap
    // to the input.
    return 1 - std::exp(-2 * std::numbers::pi_v<float> * cutoff / static_cast<float>(sampleRate));
}

}  // namespace

void Instrument::Render(std::vector<float>& out, int sampleRate, double start, float held,
                        double frequency, float velocity, std::uint32_t seed) const {
    const double rate = sampleRate;
    const auto first = static_cast<std::int64_t>(std::llround(start * rate));
    const auto count = static_cast<std::int64_t>(std::ceil(envelope.Length(held) * rate));
    // A note starting before the buffer is dropped whole, not trimmed.
    if (first < 0 || count <= 0) return;
    // If the note starts past the end of the buffer, end falls below first and the loop does not
    // run.
    const auto end = std::min<std::int64_t>(first + count, static_cast<std::int64_t>(out.size()));

    Oscillator main(waveform, pulseWidth, seed);
    // Its own seed, so that with Noise the twin is not a copy of the main voice.
    Oscillator twin(waveform, pulseWidth, seed * 7919u + 13u);
    const double twinRatio = std::exp2(detune / 1200.0);
    const float lowA = OnePole(lowpass, sampleRate);
    const float highA = OnePole(highpass, sampleRate);
    // Two voices can add up to twice the level; 0.6 brings that down to 1.2.
    const float gain = volume * velocity * (detune != 0 ? 0.6f : 1.0f);
    float low = 0, highLow = 0;

    // Loudness and pitch change slowly: they are worked out every kBlock samples (under a
    // millisecond), the loudness interpolated in between.
    constexpr std::int64_t kBlock = 32;
    for (std::int64_t b = first; b < end; b += kBlock) {
        const std::int64_t n = std::min(kBlock, end - b);
        const auto t0 = static_cast<float>(static_cast<double>(b - first) / rate);
        // Uses n, not kBlock, so the slope is also right for a short last block.
        const auto t1 = static_cast<float>(static_cast<double>(b - first + n) / rate);
        const float level0 = gain * envelope.At(t0, held);
        const float levelStep = (gain * envelope.At(t1, held) - level0) / static_cast<float>(n);
        double semitones = 0;
        if (pitchDrop > 0 && pitchDropTime > 0)
            semitones += pitchDrop * std::exp(-t0 / pitchDropTime);
        if (vibratoDepth > 0 && t0 > vibratoDelay)
            semitones +=
                vibratoDepth * std::sin(2 * std::numbers::pi * vibratoRate * (t0 - vibratoDelay));
        const double f = frequency * std::exp2(semitones / 12);
        for (std::int64_t k = 0; k < n; ++k) {
            float x = main.Next(f, rate);
            if (detune != 0) x += twin.Next(f * twinRatio, rate);
            low += lowA * (x - low);
            x = low;
            if (highpass > 0) {
                // highLow tracks the slow part of the signal; taking it away leaves the high part.
                highLow += highA * (x - highLow);
                x -= highLow;
            }
            out[static_cast<std::size_t>(b + k)] +=
                x * (level0 + levelStep * static_cast<float>(k));
        }
    }
}

}  // namespace engine
