#pragma once
// Whether this run keeps the player's progress, in words: for the menu while the game runs, and
// for the game's exit.
#include <cstdint>
#include <optional>
#include <string>

namespace game {

class SaveStatus {
public:
    // One line for the player while something about the saves must be known: saving is off for
    // the run (a folder that cannot be written or read), writes keep failing (a full disk), or
    // a damaged save was set aside (what it held starts afresh). Nothing while all is well.
    static std::optional<std::string> ProblemForPlayer();
    // Grows whenever ProblemForPlayer may say something else (cheap: asked every frame).
    static std::uint64_t Changes();
    // At the end of the run: waits for the disk, then says why progress of this run is not on
    // it; nothing when it all is.
    static std::optional<std::string> ProgressNotKept();
};

}  // namespace game
