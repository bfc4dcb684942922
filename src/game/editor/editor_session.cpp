/*
 * Holds the single editor session and restarts it by assigning over it, so references to it
 * survive a restart. Opening a level reads and parses the file before anything is replaced, so a
 * failure leaves the current session as it was.
 */
#include "game/editor/editor_session.h"

#include <memory>

#include "game/level/user_levels.h"

namespace game {

namespace {

std::unique_ptr<EditorSession>& Held() {
    static std::unique_ptr<EditorSession> session;
    return session;
}

}  // namespace

EditorSession& EditorSession::Current() {
    if (!Held()) Held() = std::make_unique<EditorSession>();
    return *Held();
}

void EditorSession::Begin(LevelDocument document, std::string levelId) {
    // In place: whoever edits the session holds it by reference.
    EditorSession& s = Current();
    s = EditorSession{};
    s.document = std::move(document);
    s.levelId = std::move(levelId);
    // A level with an id came from the player's levels, so it starts as saved.
    s.savedSinceEdit = !s.levelId.empty();
}

bool EditorSession::Open(const UserLevels& levels, const std::string& id, std::string& error) {
    const std::optional<std::string> text = levels.Read(id, error);
    if (!text) return false;
    std::optional<LevelDocument> document = LevelDocument::Parse(*text, error);
    if (!document) return false;
    Begin(std::move(*document), id);
    // Set after Begin, which clears the script with everything else.
    Current().verifiedScript = levels.VerifiedScript(id);
    return true;
}

}  // namespace game
