/*
 * Collects notes in beats and renders them to samples in one pass. Render mixes the tracks into a
 * buffer longer than the piece, sending those with an echo through a buffer of their own, then
 * folds or cuts the extra part and scales the result. RenderTrack turns a track's notes into sound
 * through its Instrument. Rendering changes nothing in the score, so it can be repeated.
 */
#include "engine/audio/score.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine {

namespace {
constexpr double kEchoTail = 2.0;  // seconds of echo kept past the last note
}

// A tempo of zero or less falls back to 120, which keeps secondsPerBeat finite and positive.
Score::Score(double bpm) : bpm_(bpm > 0 ? bpm : 120) {}

int Score::AddTrack(const Instrument& instrument, double echoBeats, float echoFeedback) {
    // Feedback stays below 1 so that each repeat is quieter than the last.
    tracks_.push_back(
        {instrument, std::max(0.0, echoBeats), std::clamp(echoFeedback, 0.0f, 0.95f), {}});
    return static_cast<int>(tracks_.size()) - 1;
}

void Score::Note(int track, double beat, double beats, int midi, float velocity) {
    // An unknown track or an empty length is ignored silently.
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || beats <= 0) return;
    tracks_[static_cast<std::size_t>(track)].notes.push_back({beat, beats, midi, velocity});
}

std::size_t Score::FramesFor(double beats) const {
    return static_cast<std::size_t>(std::llround(beats * secondsPerBeat() * kSampleRate));
}

double Score::Frequency(int midi) {
    // Twelve semitones double the frequency: note 81 gives 880 Hz.
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

void Score::RenderTrack(const Track& track, std::size_t trackIndex, std::vector<float>& out) const {
    // Pieces repeat the same notes over and over: each distinct note (pitch and length) is
    // rendered once, then mixed in wherever it sounds, scaled by its velocity.
    const double spb = secondsPerBeat();
    // Depends on the track index, so noise differs between tracks but is the same in every render.
    const auto seed = static_cast<std::uint32_t>(trackIndex) * 2654435761u + 1;
    std::map<std::pair<int, std::int64_t>, std::vector<float>> rendered;
    for (const ScoreNote& n : track.notes) {
        const auto held = static_cast<float>(n.beats * spb);
        // The key holds the length in whole samples and leaves velocity out, so loud and soft
        // notes share one buffer. Half a beat at 120 bpm is 0.25 s, or 11025. A new key yields an
        // empty vector, which marks the note as not yet rendered.
        std::vector<float>& note = rendered[{n.midi, std::llround(held * kSampleRate)}];
        if (note.empty()) {
            note.assign(static_cast<std::size_t>(
                            std::ceil(track.instrument.envelope.Length(held) * kSampleRate)),
                        0.0f);
            track.instrument.Render(note, kSampleRate, 0, held, Frequency(n.midi), 1, seed);
        }
        const auto first = static_cast<std::size_t>(std::llround(n.beat * spb * kSampleRate));
        // Also keeps out.size() - first below from wrapping around.
        if (first >= out.size()) continue;
        const std::size_t count = std::min(note.size(), out.size() - first);
        for (std::size_t i = 0; i < count; ++i) out[first + i] += note[i] * n.velocity;
    }
}

std::vector<float> Score::Render(double lengthBeats, bool seamlessLoop, float peak) const {
    const std::size_t frames = FramesFor(lengthBeats);
    float longestRelease = 0;
    for (const Track& t : tracks_)
        longestRelease = std::max(longestRelease, t.instrument.envelope.release);
    const std::size_t tail = static_cast<std::size_t>((longestRelease + kEchoTail) * kSampleRate);
    std::vector<float> mix(frames + tail, 0.0f);
    std::vector<float> echoed;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        const Track& t = tracks_[i];
        const auto delay = static_cast<std::size_t>(t.echoBeats * secondsPerBeat() * kSampleRate);
        // With a delay of 0 the echo loop would add each sample to itself, so such tracks are
        // mixed directly.
        if (delay == 0 || t.echoFeedback <= 0) {
            RenderTrack(t, i, mix);
            continue;
        }
        echoed.assign(mix.size(), 0.0f);
        RenderTrack(t, i, echoed);
        // Runs forwards in place, so the sample read already holds earlier echoes: a feedback of
        // 0.5 gives repeats at 0.5, 0.25, 0.125.
        for (std::size_t s = delay; s < echoed.size(); ++s)
            echoed[s] += t.echoFeedback * echoed[s - delay];
        for (std::size_t s = 0; s < mix.size(); ++s) mix[s] += echoed[s];
    }
    // The modulo wraps a tail longer than the loop more than once: with 100 frames, sample 250
    // lands on 50. An empty piece is skipped, as the modulo would divide by zero.
    if (seamlessLoop && frames > 0)
        for (std::size_t s = frames; s < mix.size(); ++s) mix[s % frames] += mix[s];
    mix.resize(frames);
    // Measured after folding, which can raise samples. A silent mix is left as it is, avoiding a
    // division by zero.
    float loudest = 0;
    for (float v : mix) loudest = std::max(loudest, std::abs(v));
    if (loudest > 0)
        for (float& v : mix) v *= peak / loudest;
    return mix;
}

}  // namespace engine
