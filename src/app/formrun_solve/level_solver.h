#pragma once
// Searches for a touch script that wins the level the game of this process has just entered
// (LevelGame::Enter), by playing the game itself frame by frame.
//
// How it searches. Depth first over the finger's changes. From a branch point the finger is left
// as it is until the run fails: a crash, or, when every coin is asked for, a coin left behind.
// Then a change is tried at frames before the failure, latest first: a tap (down, and up
// `tapFrames` later) for the cube, ball and UFO; a press or a release for the ship, so it flies
// holds of any length. The frames tried are every one (every second one for the ship) in the last
// third of `windowFrames` before the failure, every second (fourth) one in the rest of it, and
// every fourth (eighth) one further back up to the strategy's reach, never before the branch
// point itself. Each try first plays on alone (a win ends the search); then the tries are searched
// on, those whose run got furthest first. Each try continues from its branch point in a forked
// copy of the process, which keeps the whole play state byte for byte, so no prefix is played
// twice and what a copy plays is what a straight replay of its script plays. (The practice
// mode's play-state snapshots are not used: restoring one rebuilds the physics world, and the
// run that follows drifts from the straight one within a frame.)
//
// Pruning. A branch point whose play state was already met (position, speed, form, gravity,
// coins and finger; rounded to a hundredth, for the ship to a fifth of a unit) is not searched
// again. Once `sameFailureLimit` branch points have failed at one frame, further ones failing
// there are dropped: the mistake that dooms them lies before them, and the search backs up to
// an earlier change instead of trying every late one.
//
// Strategies. A short reach finds the late fixes quickly, a long one the early ones (a coin the
// ship must dive for long before it is passed); each runs as a search of its own, side by side,
// and the first script found wins.
//
// Where it stops being complete: it only tries changes inside the reach before the failure the
// script without them would meet, at the stepped frames above, taps of exactly `tapFrames`,
// never two states that round alike, and never more than `sameFailureLimit` branch points
// failing at one frame. A "none" therefore means none among those scripts, not none at all.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/scenes/touch_script.h"

namespace formrun {

// How far back one search tries changes, and how many branch points may fail at one frame.
struct SolveStrategy {
    int reachFrames = 120;
    std::uint32_t sameFailureLimit = 20;
};

struct SolveOptions {
    bool allCoins = true;
    double seconds = 120;   // wall clock
    int windowFrames = 90;  // where changes are tried densely before a failure
    int tapFrames = 2;
    std::size_t parallel = 3;  // copies of the game trying changes at once, per strategy
    std::vector<SolveStrategy> strategies{{120, 20}, {240, 30}};
    int progressFd = -1;  // where a progress line goes about every second; none when negative
    // A run still playing after this many frames has failed.
    std::uint64_t maxFrames = 60 * 600;
};

struct SolveResult {
    enum class Found { Script, None, OutOfTime };
    Found found = Found::None;
    game::TouchScript script;
    std::uint64_t states = 0;         // branch points searched
    std::uint64_t furthestFrame = 0;  // the latest frame a failing run reached
};

class LevelSolver {
public:
    // `folder`: where the search's copies hand back the script they found.
    LevelSolver(SolveOptions options, std::filesystem::path folder)
        : _options(options), _folder(std::move(folder)) {}

    // Searches from the start of the level, each strategy in a copy of the process; returns with
    // the process's game where it was. Copies still running at the deadline (plus a few seconds)
    // are ended.
    SolveResult Solve();

private:
    SolveOptions _options;
    std::filesystem::path _folder;
};

}  // namespace formrun
