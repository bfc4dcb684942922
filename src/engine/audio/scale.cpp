/*
 * Converts scale degrees to midi notes and finds chord tones, treating every seven degrees as one
 * octave.
 */
#include "engine/audio/scale.h"

namespace engine {

namespace {
// C++ gives -1 % 7 as -1; this gives 6, a valid index into steps_.
int FloorMod(int a, int n) {
    return ((a % n) + n) % n;
}
int FloorDiv(int a, int n) {
    return (a - FloorMod(a, n)) / n;
}
}  // namespace

Scale Scale::Minor(int root) {
    return Scale(root, {0, 2, 3, 5, 7, 8, 10});
}

Scale Scale::Major(int root) {
    return Scale(root, {0, 2, 4, 5, 7, 9, 11});
}

int Scale::Note(int degree) const {
    // In Minor(57), degree -1 is 57 - 12 + 10 = 55.
    return root_ + 12 * FloorDiv(degree, 7) + steps_[static_cast<std::size_t>(FloorMod(degree, 7))];
}

bool Scale::InTriad(int degree, int chordDegree) {
    const int d = FloorMod(degree - chordDegree, 7);
    return d == 0 || d == 2 || d == 4;
}

int Scale::NearestTriadDegree(int degree, int chordDegree) {
    // Ends by distance 1, as neighbouring triad degrees are at most 3 apart; trying below first
    // settles ties.
    for (int distance = 0;; ++distance) {
        if (InTriad(degree - distance, chordDegree)) return degree - distance;
        if (InTriad(degree + distance, chordDegree)) return degree + distance;
    }
}

}  // namespace engine
