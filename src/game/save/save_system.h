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
    // Reads an entry written from an integer: only the decimal digits of the decrypted text count
    // (so the padding and a minus sign are dropped); 1 when they do not form a 32-bit integer or
    // the entry cannot be decrypted. An unreadable entry is left as it is.
    static std::int32_t LoadValue(const SaveKey& key);
    // What every reader of a saved integer does: LoadValue when an entry exists and can be read,
    // else the reader's own `fallback`.
    static std::int32_t LoadValueOr(const SaveKey& key, std::int32_t fallback);
    // Whether the preference store holds an entry under `key` that can be read as cipher text.
    // A damaged entry (not Base64, not whole blocks) counts as absent, so its reader falls back
    // to its default; the entry itself is left in place.
    static bool IsThisGameHasGameSave(std::string_view key);

    // Stores the encryption of `text` (not empty) under `key`, behind the game as SaveValue does.
    static void SaveString(std::string_view text, const SaveKey& key);
    // The text SaveString stored, its padding removed; nothing when the entry is absent or
    // cannot be read back as such.
    static std::optional<std::string> LoadString(const SaveKey& key);

    // Waits until every value and record saved so far is on the disk; true when all are.
    static bool Flush();
    // The save points of play (an attempt ended, the game paused): everything saved, failed
    // writes included, goes to the disk at once, without the frame waiting for it.
    static void FlushSoon();

    // The value LoadValue reads from an already-decrypted text (shared with the save inspector).
    static std::int32_t ParseDigits(std::string_view decrypted);

private:
    static void SaveText(const std::string& text, const SaveKey& key);
};

}  // namespace game
