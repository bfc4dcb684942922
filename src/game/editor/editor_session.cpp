#include "game/editor/editor_session.h"

#include <memory>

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
    s.savedSinceEdit = !s.levelId.empty();
}

}  // namespace game
