#pragma once
// Writes tunes for the synthesiser: an eight-bar phrase in 4/4 over one chord per bar, built the
// way simple game melodies are: a two-bar motif, the motif again moved onto the next chords, two
// fresh bars, the motif once more, and a cadence that comes to rest on the last chord's root.
// Strong beats land on chord tones, other notes move by small steps. The same seed always gives
// the same phrase.
#include <array>
#include <cstdint>

#include "engine/audio/scale.h"
#include "engine/audio/score.h"

namespace engine {

class MelodyWriter {
public:
    // Adds the phrase to `track` from `firstBeat`; `chords` are the scale degrees of the triad
    // of each bar, `base` the degree the melody moves around (it keeps within base-2..base+9).
    static void WritePhrase(Score& score, int track, const Scale& scale, double firstBeat,
                            const std::array<int, 8>& chords, int base, std::uint32_t seed);
};

}  // namespace engine
