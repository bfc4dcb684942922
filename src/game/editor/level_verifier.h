#pragma once
// Verify: the solver (formrun-solve, beside the running game) searches the saved level for a
// script that wins it with every coin, in a process of its own polled each frame, so the editor
// never waits on it. Its progress lines show in the session's message; a script found is kept
// with the level (UserLevels::SaveVerifiedScript) and can be watched as a replay. Leaving the
// editor ends the search.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/child_process.h"
#include "game/editor/editor_session.h"

namespace game {

class LevelVerifier : public engine::Behaviour {
public:
    // Where the solver is looked for.
    static std::filesystem::path SolverProgram();
    // Whether this platform can run it at all (the browser cannot).
    static bool Available() { return engine::ChildProcess::Supported(); }

    // Saves the level when it has changed, then starts the search; false with the reason in the
    // session's message.
    bool Search(EditorSession& session);
    bool running() const { return _child && _child->running(); }
    void Cancel();

    // Reads the solver's lines and, once it has ended, what it found.
    void Update() override;
    void OnDestroy() override { Cancel(); }

private:
    void Progress(const std::string& line, EditorSession& session);
    void Finished(int code, EditorSession& session);

    std::unique_ptr<engine::ChildProcess> _child;  // while one runs or its end is unread
    std::string _levelId;
    std::filesystem::path _scriptFile;
    std::string _lastError;  // the solver's last line that was not progress
};

}  // namespace game
