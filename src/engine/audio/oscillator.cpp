/*
 * Produces a waveform one sample per call by shaping a phase that wraps at 1. Next uses the phase
 * as it stood on entry and then advances it, so the frequency may change between calls without a
 * jump in phase. Noise ignores the phase and steps its own generator.
 */
#include "engine/audio/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Smooths the jump of a discontinuity at phase 0 over one sample on each side.
double PolyBlep(double t, double dt) {
    // At t = 0 this gives -1, which puts the saw's first sample at 0, halfway through its jump
    // from 1 to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

// A zero seed becomes 1 because xorshift would stay at zero for good.
Oscillator::Oscillator(Waveform waveform, float pulseWidth, std::uint32_t seed)
    : waveform_(waveform),
      pulseWidth_(std::clamp(static_cast<double>(pulseWidth), 0.05, 0.95)),
      noise_(seed ? seed : 1) {}

float Oscillator::Next(double frequency, double sampleRate) {
    // The cap at half a cycle per sample also means one subtraction is enough to wrap the phase.
    const double dt = std::min(frequency / sampleRate, 0.5);
    const double p = phase_;
    phase_ += dt;
    if (phase_ >= 1) phase_ -= 1;
    switch (waveform_) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2 * std::numbers::pi * p));
        case Waveform::Triangle:
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Waveform::Saw:
            return static_cast<float>(2 * p - 1 - PolyBlep(p, dt));
        case Waveform::Square: {
            double v = p < pulseWidth_ ? 1 : -1;
            v += PolyBlep(p, dt);
            // Phase counted from the falling edge, so the same correction can smooth it with the
            // opposite sign.
            double q = p - pulseWidth_;
            if (q < 0) q += 1;
            v -= PolyBlep(q, dt);
            return static_cast<float>(v);
        }
        case Waveform::Noise: {
            noise_ ^= noise_ << 13;  // xorshift32
            noise_ ^= noise_ >> 17;
            noise_ ^= noise_ << 5;
            return static_cast<float>(noise_) / 2147483648.0f - 1;
        }
    }
    return 0;
}

}  // namespace engine
