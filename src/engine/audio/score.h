#pragma once
// A piece for the synthesiser: tracks (an instrument, optionally with an echo) holding notes
// placed in beats at a tempo. Rendering mixes every note into one mono buffer and scales it to
// a fixed peak, so every sound of the game sits at the same level.
//
//   Score s(120);
//   int lead = s.AddTrack(squareLead);
//   s.Note(lead, 0, 0.5, 72);  // C5 on beat 0 for half a beat
//   auto samples = s.Render(4, /*seamlessLoop=*/true);
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/instrument.h"

namespace engine {

class Score {
public:
    static constexpr int kSampleRate = 44100;

    explicit Score(double bpm);

    // Returns the track's index. An echo repeats the track `echoBeats` later at `echoFeedback`
    // (0..1) of the level, again and again.
    int AddTrack(const Instrument& instrument, double echoBeats = 0, float echoFeedback = 0);
    // `midi` note number (69 = A4 = 440 Hz); unpitched noise ignores it.
    void Note(int track, double beat, double beats, int midi, float velocity = 1);

    double secondsPerBeat() const { return 60.0 / bpm_; }
    std::size_t FramesFor(double beats) const;

    // Renders `lengthBeats` beats, scaled so the loudest sample is `peak`. With `seamlessLoop`
    // what still sounds past the end (release tails, echoes) is folded onto the start, so the
    // result loops without a click; otherwise it is cut at the end.
    std::vector<float> Render(double lengthBeats, bool seamlessLoop, float peak = 0.9f) const;

    static double Frequency(int midi);

private:
    struct ScoreNote {
        double beat, beats;
        int midi;
        float velocity;
    };
    struct Track {
        Instrument instrument;
        double echoBeats;
        float echoFeedback;
        std::vector<ScoreNote> notes;
    };
    void RenderTrack(const Track& track, std::size_t trackIndex, std::vector<float>& out) const;

    double bpm_;
    std::vector<Track> tracks_;
};

}  // namespace engine
