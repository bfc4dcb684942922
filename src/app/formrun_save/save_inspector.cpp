#include "save_inspector.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/storage/storage.h"
#include "game/challenges/challenges_loader.h"
#include "game/save/aes_encryption.h"
#include "game/save/deployment_settings.h"
#include "game/save/json_save_system.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"

namespace formrun_save {

namespace {

const std::string& KeyOf(game::KeyRole role) {
    return game::DeploymentSettings::Get().Key(role);
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '\\')
            out += fmt::format("\\x{:02x}", u);
        else
            out += c;
    }
    return out;
}

}  // namespace

SaveInspector::SaveInspector(const game::Levels& levels, std::ostream& out, std::ostream& err)
    : levels_(levels), out_(out), err_(err) {}

int SaveInspector::List() {
    engine::PreferenceStore& store = engine::Engine::Get().Use<engine::Storage>().preferences();
    for (const std::string& key : store.Keys()) {
        const game::SavedKeyInfo info = game::SavedKeys::Classify(key, levels_);
        const std::string stored = store.GetString(key).value_or("");
        std::string role;
        std::string value;
        switch (info.kind) {
            case game::SavedKeyInfo::Kind::Encrypted: {
                role = std::string(game::KeyRoleName(info.role));
                std::optional<std::string> text =
                    game::AESEncryption::AesDecrypt(stored, KeyOf(info.role));
                value = text ? std::to_string(game::SaveSystem::ParseDigits(*text))
                             : std::string("unreadable");
                break;
            }
            case game::SavedKeyInfo::Kind::Plain:
                role = "plain";
                value = Escaped(stored);
                break;
            case game::SavedKeyInfo::Kind::Unknown:
                role = "unknown";
                value = Escaped(stored);
                break;
        }
        out_ << fmt::format("{:<24} {:<14} {:<12} {}\n", key, role, value, info.meaning);
    }
    return 0;
}

int SaveInspector::Get(const std::string& key, game::KeyRole role) {
    if (!game::SaveSystem::IsThisGameHasGameSave(key)) {
        out_ << "absent\n";
        return 1;
    }
    out_ << game::SaveSystem::LoadValue({key, role}) << '\n';
    return 0;
}

int SaveInspector::Set(const std::string& key, std::int32_t value, game::KeyRole role) {
    game::SaveSystem::SaveValue(value, {key, role});
    engine::PreferenceStore& store = engine::Engine::Get().Use<engine::Storage>().preferences();
    // SaveValue flushes; a failed flush leaves the file as it was, which the check below reveals.
    engine::PreferenceStore reread(store.file());
    if (!reread.HasKey(key) || reread.GetString(key) != store.GetString(key)) {
        err_ << "could not write " << store.file().string() << '\n';
        return 2;
    }
    return 0;
}

int SaveInspector::Challenges() {
    const char* name = game::ChallengesLoader::kFileName;
    if (!game::JsonSaveSystem::IsFileExists(name)) {
        out_ << "absent\n";
        return 1;
    }
    std::optional<std::string> text =
        game::JsonSaveSystem::LoadText(name, KeyOf(game::KeyRole::ChallengeList));
    const nlohmann::ordered_json json =
        text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
    if (!text || json.is_discarded()) {
        err_ << game::JsonSaveSystem::PathOf(name).string()
             << " is not a challenge file of this deployment's key\n";
        return 2;
    }
    out_ << json.dump(2) << '\n';
    return 0;
}

int SaveInspector::Encrypt(const std::string& text, game::KeyRole role) {
    std::optional<std::string> cipherText = game::AESEncryption::AesEncrypt(text, KeyOf(role));
    if (!cipherText) {
        err_ << "nothing to encrypt (empty text)\n";
        return 2;
    }
    out_ << *cipherText << '\n';
    return 0;
}

int SaveInspector::Decrypt(const std::string& text, game::KeyRole role) {
    std::optional<std::string> plain = game::AESEncryption::AesDecrypt(text, KeyOf(role));
    if (!plain) {
        err_ << "not Base64 cipher text of whole 16-byte blocks\n";
        return 2;
    }
    out_ << Escaped(*plain) << '\n';
    return 0;
}

}  // namespace formrun_save
