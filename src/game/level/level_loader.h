#pragma once
// Builds a level from its file (assets/levels/level_<index>.json):
//
//   {"version": 1, "name": "...",
//    "objects": [ ...level-wide entries: ground, end checkpoint, coin list, attempt text... ],
//    "sections": [ {"name": "...", "objects": [ ...entries... ]}, ... ]}
//
// An entry is {"prefab": NAME, "position": [x, y], "rotation": DEGREES, ...its prefab's fields}
// in level coordinates. Section objects go on and off with their section; those in the level's
// own list (the ground that runs through the whole level, say) stay on. The end checkpoint, the
// coin list and the attempt text belong in the level's own list. The level becomes a child of the
// level root:
//
//   level root ── attempt text (and other root-placed prefabs)
//              └─ level ── Sections (section switcher) ── Section 0, Section 1, ...
//                       └─ level-wide objects
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"

namespace game {

// What a level file may hold at most, so an oversized file is refused at once rather than
// taking minutes and gigabytes to load.
struct LevelFileLimits {
    std::uintmax_t maxFileBytes = 16u << 20;
    // A level file nests five deep ({sections: [{objects: [{position: [...]}]}]}); far deeper
    // is a broken or hostile file.
    int maxDepth = 16;
    // Entries, and the objects they make with their parts (a spike makes 2, a row of N spikes
    // 2N + 1): every object's behaviours run each frame, decorations' too.
    int maxObjects = 10000;
    std::size_t maxMadeObjects = 12000;
    // Colliders, and pairs of colliders whose boxes overlap (as the physics world widens them),
    // over the whole level: the physics world moves every collider and checks every pair each
    // step. The shipped levels have at most 149 and 144; at these bounds a level still plays
    // a hundred times faster than real time headless (bench/level_limits_bench.cpp).
    std::size_t maxColliders = 600;
    std::size_t maxOverlaps = 2000;
};

class LevelLoader {
public:
    // The file of level `index` (0-based).
    static std::filesystem::path LevelFile(int index);

    // Builds the level of `path` under `levelRoot` and switches it on; returns the level object.
    // A missing or malformed file is refused: nullptr, nothing of it left in the scene, and
    // `error` names the file, the entry and the field at fault.
    static engine::GameObject* Build(const std::filesystem::path& path,
                                     engine::GameObject& levelRoot, std::string& error,
                                     const LevelFileLimits& limits = {});
    // Checks the text of a level file as Build would build it, with the same bounds and
    // messages (`file` names it there); false, with `error`, when Build would refuse it.
    static bool Check(std::string_view text, const std::string& file, std::string& error,
                      const LevelFileLimits& limits = {});
};

}  // namespace game
