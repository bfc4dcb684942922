#pragma once
// A synthesiser voice definition: a waveform through an envelope and simple filters, with the
// pitch tricks that make game sounds (an onset pitch drop for drums and zaps, a delayed
// vibrato for leads, a detuned twin for fat pads).
#include <cstdint>
#include <vector>

#include "engine/audio/envelope.h"
#include "engine/audio/oscillator.h"

namespace engine {

struct Instrument {
    Waveform waveform = Waveform::Square;
    float pulseWidth = 0.5f;
    Envelope envelope;
    float volume = 0.3f;
    float lowpass = 0;            // cutoff in Hz; 0 = open
    float highpass = 0;           // cutoff in Hz; 0 = none
    float pitchDrop = 0;          // semitones above the note at the onset, falling away
    float pitchDropTime = 0.03f;  // seconds for the drop to fall by about two thirds
    float vibratoDepth = 0;       // semitones
    float vibratoRate = 5.5f;     // Hz
    float vibratoDelay = 0.15f;   // seconds into the note before the vibrato starts
    float detune = 0;             // cents; non-zero adds a second voice this much higher

    // Adds one note to `out` (mono, `sampleRate` samples/s) from `start` seconds: `held` seconds
    // long plus the release, at `frequency` Hz, `velocity` 0..1. Samples past the end of `out`
    // are dropped. `seed` varies the noise between notes.
    void Render(std::vector<float>& out, int sampleRate, double start, float held, double frequency,
                float velocity, std::uint32_t seed) const;
};

}  // namespace engine
