// The synthesiser's parts: waveforms at the right pitch, envelopes, scales and scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/envelope.h"
#include "engine/audio/oscillator.h"
#include "engine/audio/scale.h"
#include "engine/audio/score.h"

namespace {

using engine::Waveform;

// Counts one crossing per period, so over one second of sound the count is the frequency in hertz.
int RisingZeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

TEST(SynthTest, PitchedWaveformsSoundAtTheirFrequencyWithinRange) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        engine::Oscillator osc(w);
        std::vector<float> second(44100);
        for (float& v : second) v = osc.Next(441, 44100);
        // The window may cut a period at either end, hence the tolerance of 2.
        EXPECT_NEAR(RisingZeroCrossings(second), 441, 2) << static_cast<int>(w);
        const auto [lo, hi] = std::minmax_element(second.begin(), second.end());
        EXPECT_GE(*lo, -1.1f);
        EXPECT_LE(*hi, 1.1f);
    }
    // Noise is seeded: the same seed gives the same noise.
    engine::Oscillator a(Waveform::Noise, 0.5f, 7), b(Waveform::Noise, 0.5f, 7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(0, 44100), b.Next(0, 44100));
}

TEST(SynthTest, EnvelopeRisesHoldsAndReleasesToSilence) {
    // Rises to full in 0.01 s, falls to the 0.5 level within 0.1 s, then fades for 0.2 s once the
    // note ends. For a note held 1 s, that is silence at 1.2 s.
    const engine::Envelope e{0.01f, 0.1f, 0.5f, 0.2f};
    EXPECT_EQ(e.At(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(e.At(0.01f, 1), 1.0f);
    EXPECT_FLOAT_EQ(e.At(0.5f, 1), 0.5f);
    EXPECT_FLOAT_EQ(e.At(1.0f, 1), 0.5f);
    EXPECT_LT(e.At(1.1f, 1), 0.5f);
    EXPECT_EQ(e.At(1.2f, 1), 0.0f);
    EXPECT_FLOAT_EQ(e.Length(1), 1.2f);
}

TEST(SynthTest, ScalesCountDegreesAcrossOctaves) {
    const auto a = engine::Scale::Minor(57);  // A minor from A3
    EXPECT_EQ(a.Note(0), 57);
    EXPECT_EQ(a.Note(2), 60);   // C4
    EXPECT_EQ(a.Note(7), 69);   // A4
    // Negative degrees go down an octave: 57 - 12 + 10 = 55.
    EXPECT_EQ(a.Note(-1), 55);  // G3
    EXPECT_EQ(engine::Scale::Major(60).Note(2), 64);
    EXPECT_TRUE(engine::Scale::InTriad(4, 0));
    EXPECT_FALSE(engine::Scale::InTriad(3, 0));
    // Degree 3 lies midway between 2 and 4 of the triad 0, 2, 4; the lower one wins the tie.
    EXPECT_EQ(engine::Scale::NearestTriadDegree(3, 0), 2);
    EXPECT_EQ(engine::Scale::NearestTriadDegree(8, 5), 7);  // the triad on 5 holds 5, 7, 9
}

TEST(SynthTest, AScoreRendersItsExactLengthAtItsPeakAndLoopsSeamlessly) {
    engine::Instrument bell;
    bell.waveform = Waveform::Sine;
    bell.envelope = {0.001f, 0.1f, 0.5f, 0.5f};
    engine::Score s(120);  // half a second per beat
    const int t = s.AddTrack(bell);
    // At 120 beats a minute the note runs from 1.75 s to 2 s, and its 0.5 s release would end at
    // 2.5 s, past the 2 s piece.
    s.Note(t, 3.5, 0.5, 69);  // its release runs past the end of a 4-beat piece
    const auto cut = s.Render(4, false, 0.5f);
    const auto loop = s.Render(4, true, 0.5f);
    ASSERT_EQ(cut.size(), s.FramesFor(4));
    // 4 beats of 0.5 s at 44100 frames a second.
    EXPECT_EQ(cut.size(), 88200u);
    float peak = 0;
    for (float v : cut) peak = std::max(peak, std::abs(v));
    EXPECT_FLOAT_EQ(peak, 0.5f);
    auto energy = [](const std::vector<float>& v, std::size_t from, std::size_t to) {
        double e = 0;
        for (std::size_t i = from; i < to; ++i) e += v[i] * v[i];
        return e;
    };
    // Looks at the first 0.1 s. The cut version is silent there because the note starts much
    // later, while the looping one has the release added from the front.
    EXPECT_EQ(energy(cut, 0, 4410), 0.0);
    EXPECT_GT(energy(loop, 0, 4410), 1.0);  // the tail came round to the start
}

}  // namespace
