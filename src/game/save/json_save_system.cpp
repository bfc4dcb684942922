/*
 * Turns a record's JSON text into an encrypted save file and back. Saving encrypts the text and
 * hands it to the engine's save files; loading reads, decrypts, drops control characters and
 * parses, and a step that yields nothing ends the chain with an empty result. Cipher and parse
 * failures are logged.
 */
#include "game/save/json_save_system.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/storage.h"
#include "game/save/aes_encryption.h"
#include "engine/storage/json_field.h"

namespace game {

namespace {

engine::SaveFiles& Files() {
    return engine::Engine::Get().Use<engine::Storage>().files();
}

std::string FileName(std::string_view extension) {
    return std::string(extension) + ".json";
}

}  // namespace

std::filesystem::path JsonSaveSystem::PathOf(std::string_view extension) {
    return Files().PathOf(FileName(extension));
}

bool JsonSaveSystem::IsFileExists(std::string_view extension) {
    return Files().Exists(FileName(extension));
}

// The contents are discarded and just the error text counts, so damaged cipher text that can still
// be read from disk passes.
bool JsonSaveSystem::IsFileReadable(std::string_view extension) {
    std::string error;
    Files().Read(FileName(extension), &error);
    return error.empty();
}

std::optional<std::filesystem::path> JsonSaveSystem::SetAside(std::string_view extension) {
    return Files().SetAside(FileName(extension));
}

bool JsonSaveSystem::SaveText(const std::string& json, std::string_view extension,
                              std::string_view encryptionKey) {
    // A JSON dump is never empty, so a missing result means a key of unsuitable length.
    std::optional<std::string> cipherText = AESEncryption::AesEncrypt(json, encryptionKey);
    if (!cipherText) {
        engine::Log::Error("save file \"{}\" not written: the cipher key is unusable", extension);
        return false;
    }
    return Files().Write(FileName(extension), std::move(*cipherText));
}

std::optional<std::string> JsonSaveSystem::LoadText(std::string_view extension,
                                                    std::string_view decryptionKey) {
    std::optional<std::string> stored = Files().Read(FileName(extension));
    if (!stored) return std::nullopt;
    std::optional<std::string> text = AESEncryption::AesDecrypt(*stored, decryptionKey);
    if (!text) {
        LogUnreadable(extension, "not cipher text of this key");
        return std::nullopt;
    }
    // Padding bytes are 1 to 16, all below 0x20, so this strips them before parsing: a 13-byte
    // text loses its three 0x03 bytes. Characters below U+0020 inside saved strings survive, since
    // dump() writes them escaped.
    return DropControlCharacters(*text);
}

std::optional<nlohmann::json> JsonSaveSystem::LoadJson(std::string_view extension,
                                                       std::string_view decryptionKey) {
    std::optional<std::string> text = LoadText(extension, decryptionKey);
    if (!text) return std::nullopt;
    std::string why;
    std::optional<nlohmann::json> json = engine::ParseJsonText(*text, {}, &why);
    if (!json) LogUnreadable(extension, why);
    return json;
}

void JsonSaveSystem::LogUnreadable(std::string_view extension, std::string_view why) {
    engine::Log::Warning("save file \"{}\" is unreadable ({})", extension, why);
}

std::string JsonSaveSystem::DropControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20,
        // losing all non-ASCII text.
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
