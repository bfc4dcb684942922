/*
 * Works out a note's loudness from its age and held time alone, with no stored state.
 */
#include "engine/audio/envelope.h"

#include <algorithm>

namespace engine {

namespace {

float Held(const Envelope& e, float t) {
    // With a zero attack this test fails for t = 0, so nothing is divided by zero.
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) {
        const float x = 1 - t / e.decay;
        return e.sustain + (1 - e.sustain) * x * x;  // quick at first, like a plucked string
    }
    return e.sustain;
}

}  // namespace

float Envelope::At(float t, float held) const {
    if (t < 0) return 0;
    if (t < held) return Held(*this, t);
    if (release <= 0) return 0;
    const float x = 1 - (t - held) / release;
    // Fades from the level reached at `held`, so a note let go during its attack does not jump.
    return x <= 0 ? 0 : Held(*this, held) * x * x;
}

}  // namespace engine
