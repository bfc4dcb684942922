/*
 * Keeps integers and strings as cipher text in the preference store, each under the key its role
 * selects. Saving encrypts the text, sets the entry and asks the store to save. Loading decrypts
 * the entry, then picks out the digits for an integer or strips the padding for a string;
 * AesDecrypt leaves that padding on, so both read paths have to deal with it.
 */
#include "game/save/save_system.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/storage.h"
#include "game/save/aes_encryption.h"
#include "game/save/deployment_settings.h"

namespace game {

namespace {

// What LoadValue answers when the entry holds no usable number.
constexpr std::int32_t kUnreadable = 1;

engine::Storage& Store() {
    return engine::Engine::Get().Use<engine::Storage>();
}

engine::PreferenceStore& Preferences() {
    return Store().preferences();
}

}  // namespace

void SaveSystem::SaveText(const std::string& text, const SaveKey& key) {
    std::optional<std::string> cipherText =
        AESEncryption::AesEncrypt(text, DeploymentSettings::Get().Key(key.role));
    if (!cipherText) {
        // Only a key of the wrong length gets here; the settings loader refuses those.
        engine::Log::Error("value for \"{}\" not saved: the cipher key is unusable", key.name);
        // Leaves before the store is touched, so an earlier value under this key stays as it was.
        return;
    }
    // Every reader sees the new value at once; the file follows behind the game.
    engine::PreferenceStore& store = Preferences();
    store.SetString(key.name, *cipherText);
    store.Save();
}

bool SaveSystem::Flush() {
    return Store().Flush();
}

void SaveSystem::FlushSoon() {
    Store().FlushSoon();
}

void SaveSystem::SaveString(std::string_view text, const SaveKey& key) {
    SaveText(std::string(text), key);
}

std::optional<std::string> SaveSystem::LoadString(const SaveKey& key) {
    // Also guarantees that the entry exists, which the dereference of GetString below relies on.
    if (!IsThisGameHasGameSave(key.name)) return std::nullopt;
    std::optional<std::string> text = AESEncryption::AesDecrypt(
        *Preferences().GetString(key.name), DeploymentSettings::Get().Key(key.role));
    if (!text || text->empty()) return std::nullopt;
    // Take the PKCS#7 padding off again: n bytes of value n at the end.
    const auto n = static_cast<unsigned char>(text->back());
    // Padding fills the last 16-byte block: "hello" is followed by eleven bytes of value 11, so n
    // is 11 and the first five bytes are returned.
    if (n < 1 || n > 16 || n > text->size()) return std::nullopt;
    for (std::size_t i = text->size() - n; i < text->size(); ++i)
        if (static_cast<unsigned char>((*text)[i]) != n) return std::nullopt;
    return std::string(text->data(), text->size() - n);
}

std::int32_t SaveSystem::LoadValue(const SaveKey& key) {
    std::optional<std::string> stored = Preferences().GetString(key.name);
    if (!stored) return kUnreadable;
    std::optional<std::string> text =
        AESEncryption::AesDecrypt(*stored, DeploymentSettings::Get().Key(key.role));
    if (!text) {
        engine::Log::Warning("saved value \"{}\" cannot be decrypted; left as it is", key.name);
        return kUnreadable;
    }
    return ParseDigits(*text);
}

bool SaveSystem::IsThisGameHasGameSave(std::string_view key) {
    std::optional<std::string> stored = Preferences().GetString(key);
    if (!stored) return false;
    if (AESEncryption::IsCipherText(*stored)) return true;
    engine::Log::Warning("saved value \"{}\" is damaged; its default is used, the entry is kept",
                         key);
    return false;
}

// The fallback covers absent and malformed entries; one that passes the check but fails to decrypt
// or parse gives LoadValue's 1.
std::int32_t SaveSystem::LoadValueOr(const SaveKey& key, std::int32_t fallback) {
    if (!IsThisGameHasGameSave(key.name)) return fallback;
    return LoadValue(key);
}

// Padding bytes have values 1 to 16, below '0' (48), so the filter drops them along with any sign:
// "-12" with its padding reads as 12. Digits beyond the 32-bit range, such as 3000000000, make
// from_chars report an error and give 1.
std::int32_t SaveSystem::ParseDigits(std::string_view decrypted) {
    std::string digits;
    for (char c : decrypted)
        if (c >= '0' && c <= '9') digits += c;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return kUnreadable;
    return value;
}

}  // namespace game
