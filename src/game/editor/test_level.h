#pragma once
// The level the editor's Test plays: the document as it stands, or, from the start marker, the
// level moved so the marker stands where play begins, with the marker's form, speed and state
// given by portals the character meets at once.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/editor/level_document.h"

namespace game {

struct StartMarker {
    bool placed = false;
    engine::Vec2 at{0, -4.5f};     // where the character passes when the test begins
    std::string form = "Cube";     // Cube, Ship, Ball, UFO
    std::string speed = "Normal";  // Slow, Normal, Fast, VeryFast, ExtremelyFast
    // Forward, or the one state a portal sets: Gravity, Mirrored or Size (a level holds one at a
    // time: a size portal ends gravity and mirroring).
    std::string state = "Forward";

    // The choices the marker cycles through, in order.
    static const std::vector<std::string>& Forms();
    static const std::vector<std::string>& Speeds();
    static const std::vector<std::string>& States();
};

// The level to play; nothing, with `error`, when the marker lies at or past the end.
std::optional<LevelDocument> MakeTestLevel(const LevelDocument& doc, const StartMarker& marker,
                                           std::string& error);

}  // namespace game
