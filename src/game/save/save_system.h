#pragma once
// Encrypted values in the engine's preference store: one entry per key, holding the Base64 cipher
// text of the value's text form. Readers test IsThisGameHasGameSave(key) first and use their own
// default when it is false.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/save_key.h"

namespace game {

class SaveSystem {
public:
    // Stores the encryption (under the key of `key`'s role) of the value's decimal text: every
    // read sees it at once, and the store reaches the disk behind the game (certain after the
    // next Flush).
    template <class T>
    requires std::integral<T> &&
        (!std::same_as<T, bool>)static void SaveValue(T valueToSave, const SaveKey& key) {
        SaveText(std::to_string(valueToSave), key);
    }
    // The integer an entry holds, or nothing when it is absent or damaged. An entry is read only
    // when it decrypts under the key of `key`'s role, with whole padding, to what SaveValue
    // writes: a decimal integer. Of that only the digits count (a minus sign is dropped), and
    // digits that do not fit in 32 bits read as 1. Anything else (a flipped bit, an entry
    // written under another role's key) is damaged: the store is kept aside with it before it
    // is written again, the entry is taken out and the player is told (SaveStatus).
    static std::optional<std::int32_t> LoadValue(const SaveKey& key);
    // What every reader of a saved integer does: LoadValue, else the reader's own `fallback`.
    static std::int32_t LoadValueOr(const SaveKey& key, std::int32_t fallback);
    // Whether the preference store holds an entry under `key` that has the form of cipher text.
    // One that has not (not Base64, not whole blocks) is damaged, as above, and counts as absent.
    static bool IsThisGameHasGameSave(std::string_view key);

    // Stores the encryption of `text` (not empty) under `key`, behind the game as SaveValue does.
    static void SaveString(std::string_view text, const SaveKey& key);
    // The text SaveString stored, its padding removed; nothing when the entry is absent or
    // damaged (it does not decrypt with whole padding under its key; handled as above).
    static std::optional<std::string> LoadString(const SaveKey& key);

    // The integer of a stored cipher text, as LoadValue reads it; nothing when it is damaged.
    // Changes nothing (shared with the save inspector).
    static std::optional<std::int32_t> DecodeValue(std::string_view cipherText, KeyRole role);

    // Waits until every value and record saved so far is on the disk; true when all are.
    static bool Flush();
    // The save points of play (an attempt ended, the game paused): everything saved, failed
    // writes included, goes to the disk at once, without the frame waiting for it.
    static void FlushSoon();

private:
    static void SaveText(const std::string& text, const SaveKey& key);
    // The plain text of a stored cipher text, its padding checked and removed.
    static std::optional<std::string> DecodeString(std::string_view cipherText, KeyRole role);
};

}  // namespace game
