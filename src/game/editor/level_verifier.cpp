/*
 * Runs the solver as a child process on the saved level file and turns what it prints and its exit
 * code into the session's message. Search saves if needed and starts the child; Update then polls
 * it, passing error lines to Progress and the exit code to Finished. The level id and script path
 * are fixed when the search starts, so a result is kept with the level that was searched even if
 * the session has moved to another.
 */
#include "game/editor/level_verifier.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json_field.h"
#include "engine/storage/storage.h"
#include "game/editor/editor_actions.h"
#include "game/level/user_levels.h"

namespace game {

namespace {

// A script the solver writes is a few kilobytes; far more is not one.
constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;

std::filesystem::path DataFolder() {
    return engine::Engine::Get().Use<engine::Storage>().dataFolder();
}

// Gives -1 for a key that is missing or not a number, so callers read a negative value as absent
// and 0 as a real reading.
double Number(const nlohmann::json& line, const char* key) {
    const auto it = line.find(key);
    return it != line.end() && it->is_number() ? it->get<double>() : -1;
}

}  // namespace

std::filesystem::path LevelVerifier::SolverProgram() {
    return engine::ChildProcess::ExecutableFolder() / "formrun-solve";
}

bool LevelVerifier::Search(EditorSession& session) {
    if (!Available()) {
        session.message = "Verify needs the desktop game: this one cannot run the solver";
        return false;
    }
    // A second call during a search counts as success and leaves the running one alone, without
    // saving again.
    if (running()) return true;
    // The solver reads the file, not the document in memory, so unsaved edits or a level without
    // an id must be saved first.
    if ((!session.savedSinceEdit || session.levelId.empty()) && !EditorActions::Save(session))
        return false;
    _levelId = session.levelId;
    _scriptFile = DataFolder() / "editor verified script.txt";
    // An old script must go, or it could be read as this search's result. With an error code
    // passed, remove does not throw, and a file that is not there is no error.
    std::error_code ec;
    std::filesystem::remove(_scriptFile, ec);
    _lastError.clear();
    const std::filesystem::path level = UserLevels(DataFolder()).FileOf(_levelId);
    std::string error;
    _child = std::make_unique<engine::ChildProcess>();
    if (!_child->Start(
            SolverProgram(),
            {level.string(), "--coins", "all", "--progress", "--script-out", _scriptFile.string()},
            error)) {
        session.message = "Cannot verify: " + error;
        _child.reset();
        return false;
    }
    session.message = "Verifying...";
    return true;
}

void LevelVerifier::Cancel() {
    if (!running()) return;
    _child.reset();
    EditorSession::Current().message = "Verify stopped";
}

void LevelVerifier::Update() {
    if (!_child) return;
    _child->Poll();
    EditorSession& session = EditorSession::Current();
    // Lines are read before the exit code, so _lastError already holds the solver's last words
    // when Finished quotes them.
    for (const std::string& line : _child->TakeErrorLines()) Progress(line, session);
    _child->TakeOutputLines();
    if (const std::optional<int> code = _child->exitCode()) {
        _child.reset();
        Finished(*code, session);
    }
}

void LevelVerifier::Progress(const std::string& line, EditorSession& session) {
    const std::optional<nlohmann::json> json = engine::ParseJsonText(line, {4096, 4});
    if (!json || !json->is_object()) {
        _lastError = line;
        return;
    }
    const double states = Number(*json, "states");
    const double furthest = Number(*json, "furthest_t");
    const double elapsed =
        Number(*json, "seconds") >= 0 ? Number(*json, "seconds") : Number(*json, "elapsed");
    if (states < 0) return;
    session.message = fmt::format("Verifying: {:.0f} states, furthest {:.1f} s, {:.0f} s so far",
                                  states, std::max(furthest, 0.0), std::max(elapsed, 0.0));
}

void LevelVerifier::Finished(int code, EditorSession& session) {
    if (code == 0) {
        std::string error;
        const std::optional<std::string> script =
            engine::AtomicFile::Read(_scriptFile, &error, kMaxScriptBytes);
        if (!script || !UserLevels(DataFolder()).SaveVerifiedScript(_levelId, *script, error)) {
            session.message = "Verified, but the script was not kept: " + error;
            return;
        }
        // The session gets the script only if it still shows that level unedited; otherwise the
        // script is just stored with the level.
        if (session.levelId == _levelId && session.savedSinceEdit) session.verifiedScript = script;
        session.message = "Verified: a script wins it with every coin (Replay shows it)";
    } else if (code == 1) {
        session.message = "Not winnable with every coin, as far as the solver searched";
    } else if (code == 2) {
        session.message = "The solver refused the level: " + _lastError;
    } else if (code == 3) {
        session.message = "The solver ran out of time: nothing proven either way";
    } else {
        session.message = fmt::format("The solver failed (exit {}) {}", code, _lastError);
    }
}

}  // namespace game
