#pragma once
// What the editor's Save, Test and Replay do with the session's level. Each says how it went in
// the session's message.
#include <filesystem>

#include "game/editor/editor_session.h"

namespace game {

class EditorActions {
public:
    // Where a test run's level is written: in the data folder, outside the player's levels.
    static std::filesystem::path TestFile();

    // Saves the level among the player's levels (a new one on its first save), checked by the
    // level loader: a refused level leaves the message naming the entry and the field.
    static bool Save(EditorSession& session);
    // Plays the level in the level scene, from the start or from the start marker; Escape, and
    // the level's menu buttons, come back to the editor.
    static bool Test(EditorSession& session);
    // Plays the saved level with its verified script, as a replay.
    static bool Replay(EditorSession& session);
    // Starts a new, empty level. Over edits not saved it asks first: only a second press, with
    // no edit between, drops them. Whether the new level was started.
    static bool New(EditorSession& session);
    // Leaves the editor for the menu.
    static void Leave();
};

}  // namespace game
