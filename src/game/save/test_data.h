#pragma once
// Authored switches for trying the game out, changed in memory by the settings area and never
// saved: they return to these values when the game starts again. The run keeps one copy that the
// settings area and the death flow share (wired by the scenes).
namespace game {

struct TestData {
    // While false a crash does not end the attempt.
    bool gameOverEnabled = true;
};

}  // namespace game
