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
    Held() = std::make_unique<EditorSession>();
    Held()->document = std::move(document);
    Held()->levelId = std::move(levelId);
    Held()->savedSinceEdit = !Held()->levelId.empty();
}

}  // namespace game
