#pragma once
// Attack-decay-sustain-release loudness of one note: up to full in `attack`, down to `sustain`
// over `decay`, held while the note is held, then down to silence over `release`.
namespace engine {

struct Envelope {
    float attack = 0.005f;  // seconds
    float decay = 0.1f;     // seconds
    float sustain = 0.7f;   // level 0..1
    float release = 0.1f;   // seconds

    // Level at `t` seconds after the note began, for a note held `held` seconds.
    float At(float t, float held) const;
    // Seconds the note sounds in all: held time plus the release.
    float Length(float held) const { return held + release; }
};

}  // namespace engine
