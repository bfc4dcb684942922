#pragma once
// The game with no window at a fixed frame, its level scene built from one level file: the file
// stands where level 0 does, so the menu enters it as a player enters the first level.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "game/scenes/headless_play.h"

namespace formrun {

class LevelGame {
public:
    // Starts the engine with its saves in `dataDir` and loads the menu. Only one at a time in a
    // process. `readOnlyData`: the game writes nothing (and starts no save writer thread).
    LevelGame(const std::filesystem::path& level, const std::string& dataDir, int fps,
              bool readOnlyData = false);

    // Plays `options` (their level is the file) as `formrun --headless` does; its exit code.
    int Play(game::HeadlessPlayOptions options, std::ostream& out, std::ostream& err);

    // Enters the level as the headless driver does (once the online start-up has settled), so
    // the next frame played is the driver's frame 1. 0 when it is up; 2 when the loader refused
    // the file (its message on `err`); 1 when the level scene did not load.
    int Enter(std::ostream& err);

    double frameSeconds() const { return _frameSeconds; }

private:
    std::unique_ptr<engine::Engine> _engine;
    double _frameSeconds = 0;
};

}  // namespace formrun
