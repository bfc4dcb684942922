/*
 * Keeps integers and texts in the preference store as cipher text, under the key of the entry's
 * role. Saving encrypts the text, sets the entry and asks the store to write. Loading checks that
 * the entry exists and has the form of cipher text, decrypts it, strips the padding and, for an
 * integer, parses the digits. An entry that fails on the way is dropped and reads as absent; the
 * two decoding methods themselves leave the store alone.
 */
#include "game/save/save_system.h"

#include <algorithm>
#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/storage.h"
#include "game/save/aes_encryption.h"
#include "game/save/deployment_settings.h"

namespace game {

namespace {

// What LoadValue answers for digits that do not fit in 32 bits.
constexpr std::int32_t kTooLarge = 1;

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
        // The store is untouched here, so the entry keeps whatever it held before.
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

std::optional<std::string> SaveSystem::DecodeString(std::string_view cipherText, KeyRole role) {
    std::optional<std::string> text =
        AESEncryption::AesDecrypt(cipherText, DeploymentSettings::Get().Key(role));
    // An empty result has no last byte, so back() below must not be reached.
    if (!text || text->empty()) return std::nullopt;
    // Take the PKCS#7 padding off again: n bytes of value n at the end.
    const auto n = static_cast<unsigned char>(text->back());
    // The range is checked before the loop, since an n above the size would wrap the unsigned
    // start index. For "42" the block is 2 characters and 14 bytes of value 14: n is 14, the loop
    // checks indices 2 to 15, and 2 characters remain.
    if (n < 1 || n > 16 || n > text->size()) return std::nullopt;
    for (std::size_t i = text->size() - n; i < text->size(); ++i)
        if (static_cast<unsigned char>((*text)[i]) != n) return std::nullopt;
    return std::string(text->data(), text->size() - n);
}

std::optional<std::int32_t> SaveSystem::DecodeValue(std::string_view cipherText, KeyRole role) {
    std::optional<std::string> text = DecodeString(cipherText, role);
    // What SaveValue writes: an optional minus sign, then at least one digit.
    if (!text) return std::nullopt;
    const std::string_view digits = std::string_view(*text).substr(text->starts_with('-') ? 1 : 0);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // On overflow from_chars leaves value at 0, so the error code has to be tested: "2147483647"
    // is returned as it is, "2147483648" gives kTooLarge.
    if (ec != std::errc() || end != digits.data() + digits.size()) return kTooLarge;
    return value;
}

std::optional<std::string> SaveSystem::LoadString(const SaveKey& key) {
    if (!IsThisGameHasGameSave(key.name)) return std::nullopt;
    // The check above has just found the entry, so the dereferenced optional holds a value.
    std::optional<std::string> text = DecodeString(*Preferences().GetString(key.name), key.role);
    if (!text) Preferences().DropDamaged(key.name, "it does not decrypt under its key");
    return text;
}

std::optional<std::int32_t> SaveSystem::LoadValue(const SaveKey& key) {
    if (!IsThisGameHasGameSave(key.name)) return std::nullopt;
    std::optional<std::int32_t> value = DecodeValue(*Preferences().GetString(key.name), key.role);
    if (!value) Preferences().DropDamaged(key.name, "it does not decrypt to an integer");
    return value;
}

// Not a pure query: an entry without the form of cipher text is dropped here, so a later call
// finds it absent.
bool SaveSystem::IsThisGameHasGameSave(std::string_view key) {
    std::optional<std::string> stored = Preferences().GetString(key);
    if (!stored) return false;
    if (AESEncryption::IsCipherText(*stored)) return true;
    Preferences().DropDamaged(key, "it is not cipher text");
    return false;
}

std::int32_t SaveSystem::LoadValueOr(const SaveKey& key, std::int32_t fallback) {
    return LoadValue(key).value_or(fallback);
}

}  // namespace game
