#pragma once
// Searches for a touch script that wins the level the game of this process has just entered
// (LevelGame::Enter), by playing the game itself frame by frame.
//
// The search is depth first over the finger's changes. From a branch point the finger is left
// as it is until the run fails: a crash, or, when every coin is asked for, a coin left behind.
// Then a change is tried at each frame of the `windowFrames` before the failure, latest first:
// a tap (down, and up `tapFrames` later) for the cube, ball and UFO; a press or a release for
// the ship, so it flies holds of any length. Each try continues from its branch point in a
// forked copy of the process, which keeps the whole play state, so no prefix is played twice
// and a copy that crashes is dropped at once. A branch point whose play state was already met
// (position, speed, form, gravity, coins and finger, rounded) is not searched again.
//
// Complete for scripts whose every change comes within `windowFrames` of the failure that the
// script without it would meet, and whose taps are `tapFrames` long; nothing else is tried.
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/scenes/touch_script.h"

namespace formrun {

struct SolveOptions {
    bool allCoins = true;
    double seconds = 120;  // wall clock
    int windowFrames = 90;
    int tapFrames = 2;
    std::size_t parallel = 6;  // copies of the game trying changes at once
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

    // Searches from the start of the level; returns with the process's game where it was.
    SolveResult Solve();

private:
    SolveOptions _options;
    std::filesystem::path _folder;
};

}  // namespace formrun
