/*
 * Composes a phrase bar by bar, turning random draws into scale degrees and writing them as notes
 * on a Score track. Bars 0 and 1 record their degrees in motif, bars 2, 3 and 6 replay them
 * shifted to the current chord, bars 4 and 5 are fresh, and bar 7 is the cadence. prev carries the
 * last degree from note to note and across bars. The order of the draws is part of the result: one
 * more or one fewer changes the tune that follows for a given seed.
 */
#include "engine/audio/melody_writer.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

constexpr double kBar = 4;  // beats

// Deterministic generator, so every run hears the same tunes.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    // Gives 0..n-1; n must be positive.
    int Below(int n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<int>(state_ % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t state_;
};

struct Onset {
    int at, length;  // eighths within the bar
};
using Rhythm = std::vector<Onset>;

// Each rhythm fills the bar's eight eighths and has onsets at 0 and 4, so both strong places are
// struck. WritePhrase draws indices with Below(5), which must match the number of rhythms.
const std::array<Rhythm, 5>& Rhythms() {
    static const std::array<Rhythm, 5> r = {{
        {{0, 2}, {2, 1}, {3, 1}, {4, 2}, {6, 2}},
        {{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 2}},
        {{0, 3}, {3, 1}, {4, 3}, {7, 1}},
        {{0, 2}, {2, 2}, {4, 1}, {5, 1}, {6, 1}, {7, 1}},
        {{0, 1}, {1, 2}, {3, 1}, {4, 2}, {6, 1}, {7, 1}},
    }};
    return r;
}

}  // namespace

void MelodyWriter::WritePhrase(Score& s, int track, const Scale& scale, double firstBeat,
                               const std::array<int, 8>& chords, int base, std::uint32_t seed) {
    Rng rng(seed);
    const auto& rhythms = Rhythms();
    const int a = rng.Below(5), b = rng.Below(5), c = rng.Below(5), d = rng.Below(5);
    // Rhythm for bars 0 to 6; bar 7 leaves the loop before looking here. Bars 2, 3 and 6 reuse the
    // rhythm of the motif bar they replay, so note k of one matches note k of the other.
    const std::array<int, 7> plan = {a, b, a, b, c, d, a};
    std::array<std::vector<int>, 2> motif;
    int prev = base + 2;
    for (int bar = 0; bar < 8; ++bar) {
        const int chord = chords[static_cast<std::size_t>(bar)];
        const double at = firstBeat + bar * kBar;
        if (bar == 7) {  // cadence: a step towards the root, then the root held
            const int home = Scale::NearestTriadDegree(prev, chord);
            // Walks down to the chord's root at or below home: with chord 0 and home 4 it stops at
            // 0, with home 9 at 7.
            int root = home;
            while ((root - chord) % 7 != 0) --root;
            s.Note(track, at, 0.9, scale.Note(home));
            s.Note(track, at + 1, 2.8, scale.Note(root));
            break;
        }
        const Rhythm& rhythm =
            rhythms[static_cast<std::size_t>(plan[static_cast<std::size_t>(bar)])];
        const bool repeat = bar == 2 || bar == 3 || bar == 6;
        const auto& source = motif[static_cast<std::size_t>(bar % 2)];
        // If bar 0 is on chord 0 and bar 2 on chord 3, a motif degree of 4 comes back as 7.
        const int shift = chord - chords[static_cast<std::size_t>(bar % 2)];
        for (std::size_t k = 0; k < rhythm.size(); ++k) {
            const Onset& o = rhythm[k];
            const bool strong = o.at % 4 == 0;
            int degree;
            if (repeat && k < source.size()) {
                degree = source[k] + shift;
            } else {
                static constexpr std::array<int, 6> steps = {-2, -1, -1, 1, 1, 2};
                degree = prev + steps[static_cast<std::size_t>(rng.Below(6))];
            }
            if (strong) degree = Scale::NearestTriadDegree(degree, chord);
            degree = std::clamp(degree, base - 2, base + 9);
            // Stored after snapping and clamping, so a replay starts from the degrees that were
            // really played.
            if (bar < 2) motif[static_cast<std::size_t>(bar)].push_back(degree);
            // Eighths become beats by halving, and 0.9 leaves a small gap before the next note:
            // two eighths sound for 0.9 beats.
            s.Note(track, at + o.at * 0.5, o.length * 0.5 * 0.9, scale.Note(degree),
                   strong ? 1.0f : 0.8f);
            prev = degree;
        }
    }
}

}  // namespace engine
