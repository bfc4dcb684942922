#include "game/save/json_save_system.h"

#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/storage.h"
#include "game/save/aes_encryption.h"

namespace game {

std::filesystem::path JsonSaveSystem::PathOf(std::string_view extension) {
    const std::filesystem::path& folder = engine::Engine::Get().Use<engine::Storage>().dataFolder();
    return folder / (std::string(extension) + ".json");
}

bool JsonSaveSystem::IsFileExists(std::string_view extension) {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(extension), ec);
}

bool JsonSaveSystem::SaveText(const std::string& json, std::string_view extension,
                              std::string_view encryptionKey) {
    std::optional<std::string> cipherText = AESEncryption::AesEncrypt(json, encryptionKey);
    if (!cipherText) {
        engine::Log::Error("save file \"{}\" not written: the cipher key is unusable", extension);
        return false;
    }
    std::string error;
    if (engine::AtomicFile::Write(PathOf(extension), *cipherText, &error)) return true;
    engine::Log::Error("save file \"{}\" not written: {}", extension, error);
    return false;
}

std::optional<std::string> JsonSaveSystem::LoadText(std::string_view extension,
                                                    std::string_view decryptionKey) {
    std::optional<std::string> stored = engine::AtomicFile::Read(PathOf(extension));
    if (!stored) return std::nullopt;
    std::optional<std::string> text = AESEncryption::AesDecrypt(*stored, decryptionKey);
    if (!text) {
        LogUnreadable(extension, "not cipher text of this key");
        return std::nullopt;
    }
    return DropControlCharacters(*text);
}

std::optional<nlohmann::json> JsonSaveSystem::LoadJson(std::string_view extension,
                                                       std::string_view decryptionKey) {
    std::optional<std::string> text = LoadText(extension, decryptionKey);
    if (!text) return std::nullopt;
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        LogUnreadable(extension, "not JSON");
        return std::nullopt;
    }
    return json;
}

void JsonSaveSystem::LogUnreadable(std::string_view extension, std::string_view why) {
    engine::Log::Warning("save file \"{}\" is unreadable ({}); left as it is", extension, why);
}

std::string JsonSaveSystem::DropControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) continue;
        // U+0080..U+009F are encoded as C2 80..C2 9F.
        if (c == 0xc2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9f) {
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c);
    }
    return out;
}

}  // namespace game
