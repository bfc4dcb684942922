#pragma once
// Notes of a musical scale by degree, for composing with the synthesiser: degree 0 is the root,
// 7 the root an octave up, negative degrees go below. Chords are stacked thirds of the scale.
#include <array>

namespace engine {

class Scale {
public:
    // `root` is a midi note number (57 = A3).
    static Scale Minor(int root);
    static Scale Major(int root);

    // The midi note of a degree.
    int Note(int degree) const;
    // Whether `degree` belongs to the triad built on `chordDegree` (its 1st, 3rd or 5th).
    static bool InTriad(int degree, int chordDegree);
    // The degree of the triad on `chordDegree` nearest to `degree` (ties go down).
    static int NearestTriadDegree(int degree, int chordDegree);

private:
    Scale(int root, std::array<int, 7> steps) : root_(root), steps_(steps) {}
    int root_;
    std::array<int, 7> steps_;  // semitones above the root of each degree
};

}  // namespace engine
