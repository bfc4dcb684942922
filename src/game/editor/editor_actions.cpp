/*
 * Carries out the editor's save, new, test and replay commands on the session. Save stores the
 * document among the player's levels, while Test writes a separate file and so works on a level
 * that was never saved. Test and Replay both end in Play, which sets the choices on the
 * GameManager and then enters the level scene. A failed save or a refused test leaves its reason
 * in the session's message.
 */
#include "game/editor/editor_actions.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/storage.h"
#include "game/common/scene_indices.h"
#include "game/level/user_levels.h"
#include "game/save/game_data.h"
#include "game/state/game_manager.h"

namespace game {

namespace {

std::filesystem::path DataFolder() {
    return engine::Engine::Get().Use<engine::Storage>().dataFolder();
}

// Plays `file` in the level scene, coming back to the editor.
bool Play(EditorSession& session, const std::filesystem::path& file) {
    GameManager* game = GameManager::Instance();
    if (!game) return false;
    const GameData& data = GameData::Get();
    // The look and music of the first level: a level of the player's has none of its own.
    if (!data.levelData.empty()) game->SetLevelData(data.levelData.front());
    // A level not saved yet has no id, so "editor" takes its place.
    game->SetLevelChoice(LevelChoice::User(session.levelId.empty() ? "editor" : session.levelId,
                                           file, session.document.name));
    game->SetPracticeSelected(false);
    game->SetTestRun(true, kEditorScene);
    session.message.clear();
    game->EnterScene(kLevelScene);
    return true;
}

}  // namespace

std::filesystem::path EditorActions::TestFile() {
    return DataFolder() / "editor test.json";
}

bool EditorActions::Save(EditorSession& session) {
    UserLevels levels(DataFolder());
    const std::string id = session.levelId.empty() ? levels.NewId() : session.levelId;
    std::string error;
    if (!levels.Save(id, session.document.Serialise(), error)) {
        session.message = "Not saved: " + error;
        return false;
    }
    // Taken over only once the save has succeeded: after a refused first save the session still
    // has no id, and the next try asks for a new one.
    session.levelId = id;
    session.savedSinceEdit = true;
    session.message = "Saved as \"" + session.document.name + "\"";
    return true;
}

bool EditorActions::New(EditorSession& session) {
    // With nothing to undo there is no edit to lose, so the level is replaced at the first press.
    const bool unsaved = !session.savedSinceEdit && session.history.undoSteps() > 0;
    if (unsaved && !session.newArmed) {
        session.newArmed = true;
        session.message = "Press New again to drop the changes not saved";
        return false;
    }
    EditorSession::Begin(LevelDocument::Empty("My level"));
    return true;
}

bool EditorActions::Test(EditorSession& session) {
    std::string error;
    const std::optional<LevelDocument> level =
        MakeTestLevel(session.document, session.marker, error);
    if (!level) {
        session.message = "Cannot test: " + error;
        return false;
    }
    if (!engine::AtomicFile::Write(TestFile(), level->Serialise(), &error)) {
        session.message = "Cannot test: " + error;
        return false;
    }
    // Replay sets this flag, so a test has to clear it before playing.
    session.replaying = false;
    return Play(session, TestFile());
}

bool EditorActions::Replay(EditorSession& session) {
    // The id is needed as well as the script, because the file to play is looked up by it.
    if (!session.verifiedScript || session.levelId.empty()) {
        session.message = "Verify the level first";
        return false;
    }
    session.replaying = true;
    return Play(session, UserLevels(DataFolder()).FileOf(session.levelId));
}

void EditorActions::Leave() {
    if (GameManager* game = GameManager::Instance()) game->EnterScene(kMenuScene);
}

}  // namespace game
