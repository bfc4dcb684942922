#pragma once
// Every vector sprite of the game, read once at start from a folder of JSON files. A sprite's name
// is its path below the folder without the extension ("cube/cube_01_first" is
// cube/cube_01_first.json). A file holds the sprite's native size in pixels and its filled
// shapes, in pixels from the sprite's centre with y up, drawn in order:
//
//   {"version": 1, "size": [100, 100], "shapes": [
//       {"polygon": [[-50, -50], [50, -50], [0, 50]]},        any simple outline, either winding
//       {"circle": [0, 0], "radius": 20},                     or "radius": [rx, ry] (an ellipse)
//       {"ring": [0, 0], "radius": 40, "inner": 30}]}          a band between two circles
//
// Points may reach up to the size again beyond each edge (an outline that sticks out), no further.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/vector_sprite.h"

namespace engine {

class SpriteLibrary {
public:
    SpriteLibrary() = default;

    // Reads every *.json below `folder`; throws JsonError naming the file and field of the first
    // malformed one. A missing folder gives an empty library.
    static SpriteLibrary LoadFolder(const std::filesystem::path& folder);

    // The sprite called `name`, or nullptr.
    SpriteRef Find(std::string_view name) const;
    std::size_t size() const { return sprites_.size(); }

    // Adds or replaces a sprite under its own name.
    void Add(VectorSprite sprite);

private:
    std::unordered_map<std::string, SpriteRef> sprites_;
};

}  // namespace engine
