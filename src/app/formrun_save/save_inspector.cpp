/*
 * Runs the commands over the current Engine's storage, writing results to one stream and
 * explanations to another, and turning each outcome into an exit code. Commands that touch saved
 * integers pass the store check before the store is read or written, and those given a single key
 * also check that its role fits. The text commands skip storage and go straight to the cipher with
 * the key the deployment settings hold for the role. Storage and settings are looked up at each
 * call, so both must be in place before a command runs.
 */
#include "save_inspector.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/printable.h"
#include "engine/storage/json_field.h"
#include "engine/storage/storage.h"
#include "game/challenges/challenges_loader.h"
#include "game/save/aes_encryption.h"
#include "game/save/deployment_settings.h"
#include "game/save/json_save_system.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"

namespace formrun_save {

namespace {

// Reads the settings at the time of the call, so main installs them before it builds an inspector.
const std::string& KeyOf(game::KeyRole role) {
    return game::DeploymentSettings::Get().Key(role);
}

engine::Storage& Storage() {
    return engine::Engine::Get().Use<engine::Storage>();
}

}  // namespace

SaveInspector::SaveInspector(const game::Levels& levels, std::ostream& out, std::ostream& err)
    : levels_(levels), out_(out), err_(err) {}

// A problem stops the command only while setAside() is false; a store that was set aside is used
// as it now stands.
int SaveInspector::StoreProblem() {
    const engine::PreferenceStore& store = Storage().preferences();
    if (store.problem().empty() || store.setAside()) return 0;
    err_ << "formrun-save: " << store.file().string() << ' ' << store.problem() << '\n';
    return 1;
}

// A value that does not decode is shown in its row and does not stop the listing, so the exit code
// is still 0.
int SaveInspector::List() {
    if (const int code = StoreProblem()) return code;
    engine::PreferenceStore& store = Storage().preferences();
    for (const std::string& key : store.Keys()) {
        const game::SavedKeyInfo info = game::SavedKeys::Classify(key, levels_);
        const std::string stored = store.GetString(key).value_or("");
        std::string role;
        std::string value;
        switch (info.kind) {
            case game::SavedKeyInfo::Kind::Encrypted: {
                role = std::string(game::KeyRoleName(info.role));
                // An empty optional means the stored text did not decode under the role the key
                // belongs to, which the row shows as "damaged".
                const std::optional<std::int32_t> decoded =
                    game::SaveSystem::DecodeValue(stored, info.role);
                value = decoded ? std::to_string(*decoded) : std::string("damaged");
                break;
            }
            case game::SavedKeyInfo::Kind::Plain:
                role = "plain";
                // Stored text may hold line breaks or other control characters, which would break
                // the one-line-per-key layout if written raw.
                value = engine::Printable(stored);
                break;
            case game::SavedKeyInfo::Kind::Unknown:
                role = "unknown";
                value = engine::Printable(stored);
                break;
        }
        // The widths are minimums: a key of 30 characters is written whole and pushes the later
        // columns 6 places to the right.
        out_ << fmt::format("{:<24} {:<14} {:<12} {}\n", engine::Printable(key), role, value,
                            info.meaning);
    }
    return 0;
}

// Plain keys are refused whatever role is given, so that test comes first. A key classified as
// Unknown passes with any role, since there is no role of its own to compare with.
int SaveInspector::RoleProblem(const std::string& key, game::KeyRole role) {
    const game::SavedKeyInfo info = game::SavedKeys::Classify(key, levels_);
    if (info.kind == game::SavedKeyInfo::Kind::Plain) {
        err_ << "formrun-save: \"" << engine::Printable(key)
             << "\" holds plain text, not an integer\n";
        return 2;
    }
    if (info.kind == game::SavedKeyInfo::Kind::Encrypted && info.role != role) {
        err_ << fmt::format("formrun-save: \"{}\" is saved under the {} key, not {}\n",
                            engine::Printable(key), game::KeyRoleName(info.role),
                            game::KeyRoleName(role));
        return 1;
    }
    return 0;
}

// The role is checked before the store, so a plain-text key returns 2 even when the store has a
// problem.
int SaveInspector::Get(const std::string& key, game::KeyRole role) {
    if (const int code = RoleProblem(key, role)) return code;
    if (const int code = StoreProblem()) return code;
    // An absent value still goes to the result stream, where a script reads it, and the exit code
    // 1 tells it from a number.
    const std::optional<std::int32_t> value = game::SaveSystem::LoadValue({key, role});
    if (!value) {
        out_ << "absent\n";
        return 1;
    }
    out_ << *value << '\n';
    return 0;
}

int SaveInspector::Set(const std::string& key, std::int32_t value, game::KeyRole role) {
    engine::Storage& storage = Storage();
    // Comes before the other checks and before any write, so a folder in use elsewhere is left as
    // it is.
    if (storage.files().inUse()) {
        err_ << "formrun-save: " << storage.files().savingOff() << "; close it first\n";
        return 1;
    }
    if (const int code = StoreProblem()) return code;
    if (const int code = RoleProblem(key, role)) return code;
    game::SaveSystem::SaveValue(value, {key, role});
    // SaveValue alone does not count as success: the command returns 0 only after Flush reports
    // that the store was written.
    if (!game::SaveSystem::Flush()) {
        err_ << "formrun-save: " << storage.preferences().file().string()
             << " was not written: the value is not saved\n";
        return 1;
    }
    return 0;
}

// Tells three failures apart in turn: no file, a file that cannot be read, and a file whose
// content does not decrypt or parse under the deployment's key.
int SaveInspector::Challenges() {
    const char* name = game::ChallengesLoader::kFileName;
    const std::string path = game::JsonSaveSystem::PathOf(name).string();
    if (!game::JsonSaveSystem::IsFileExists(name)) {
        out_ << "absent\n";
        err_ << "formrun-save: no challenge file " << path
             << " (the game writes it when it first starts)\n";
        return 1;
    }
    std::string why;
    // The content is dropped here and only the reason is kept, because the empty optional of
    // LoadText carries no reason to print.
    Storage().files().Read(game::JsonSaveSystem::PathOf(name).filename().string(), &why);
    if (!why.empty()) {
        err_ << "formrun-save: " << path << " cannot be read (" << why << ")\n";
        return 1;
    }
    std::optional<std::string> text =
        game::JsonSaveSystem::LoadText(name, KeyOf(game::KeyRole::ChallengeList));
    // Kept in the file's order, so parsed here rather than through ParseJsonText; bounded alike.
    const nlohmann::ordered_json json =
        text && !engine::JsonNestedDeeperThan(*text, engine::JsonParseLimits{}.maxDepth)
            ? nlohmann::ordered_json::parse(*text, nullptr, false)
            : nlohmann::ordered_json();
    // The parser was told not to throw, so text that is not JSON arrives as a discarded value and
    // shares this message with a failed load.
    if (!text || json.is_discarded()) {
        err_ << "formrun-save: " << path << " is not a challenge file of this deployment's key\n";
        return 1;
    }
    // Indents by two spaces; bytes that are not valid UTF-8 are written as the replacement
    // character, where the default handler would throw.
    out_ << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return 0;
}

int SaveInspector::Encrypt(const std::string& text, game::KeyRole role) {
    std::optional<std::string> cipherText = game::AESEncryption::AesEncrypt(text, KeyOf(role));
    if (!cipherText) {
        err_ << "formrun-save: nothing to encrypt (empty text)\n";
        return 2;
    }
    out_ << *cipherText << '\n';
    return 0;
}

int SaveInspector::Decrypt(const std::string& text, game::KeyRole role) {
    std::optional<std::string> plain = game::AESEncryption::AesDecrypt(text, KeyOf(role));
    if (!plain) {
        err_ << "formrun-save: not Base64 cipher text of whole 16-byte blocks\n";
        return 2;
    }
    out_ << engine::Printable(*plain) << '\n';
    return 0;
}

}  // namespace formrun_save
