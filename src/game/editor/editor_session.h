#pragma once
// What the editor is working on, kept for the whole run apart from any scene: the document and
// its history, which level of the player's it is, the view, the selection, the tool in hand and
// the start marker. A test run in the level scene comes back to it exactly as it was left.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/editor/edit_history.h"
#include "game/editor/level_document.h"
#include "game/editor/test_level.h"

namespace game {

class UserLevels;

// One selected thing: an entry, or one coin of the coin list (`coin` its index).
struct EditorPick {
    int id = 0;
    int coin = -1;
    bool operator==(const EditorPick&) const = default;
};

struct EditorSession {
    LevelDocument document = LevelDocument::Empty("My level");
    EditHistory history;
    std::string levelId;  // in the player's levels; empty until first saved
    bool savedSinceEdit = false;
    // New was pressed once over unsaved edits; the next press (with no edit between) drops them.
    bool newArmed = false;

    engine::Vec2 viewCentre{8, -1};
    float viewHalfHeight = 8;  // world units from the view's centre to its top
    std::vector<EditorPick> selection;
    int tool = -1;  // the palette item placed by a tap, -1: none (a tap selects)
    bool placingMarker = false;
    bool fine = false;       // the touch toggle for the fine grid
    bool boxSelect = false;  // the touch toggle: a drag on the level selects a box
    int palettePage = 0;
    StartMarker marker;
    std::string message;  // the last thing the editor told the player

    // The solver's winning script for the level as saved, once verified.
    std::optional<std::string> verifiedScript;
    // The level scene plays the verified script rather than the player's finger.
    bool replaying = false;

    // The run's session.
    static EditorSession& Current();
    // The run's session starts again on `document` (a level of the player's when `levelId` is
    // given); references to the session stay good.
    static void Begin(LevelDocument document, std::string levelId = {});
    // The session starts again on the player's level `id`, with its verified script if it has
    // one; false, with `error`, when it cannot be read.
    static bool Open(const UserLevels& levels, const std::string& id, std::string& error);
};

}  // namespace game
