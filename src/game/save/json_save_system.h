#pragma once
// Records kept as encrypted files in the persistent data folder: "<folder>/<extension>.json"
// holds the Base64 cipher text of the record's compact JSON.
//
// A record type R provides `nlohmann::ordered_json ToJson() const` (fields in their saved order)
// and `static R FromJson(const nlohmann::json&)` (fields matched by name, missing ones keep their
// defaults; throws nlohmann::json::exception on a wrong type).
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class JsonSaveSystem {
public:
    // Makes the record the file named `extension`, replacing it whole: every LoadData sees it at
    // once, and the file reaches the disk behind the game (certain after SaveSystem::Flush).
    // False when it cannot be saved (saving is off for the run, or the key is unusable); the
    // record then lives in memory only.
    template <class R>
    [[nodiscard]] static bool SaveData(const R& data, std::string_view extension,
                                       std::string_view encryptionKey) {
        return SaveText(data.ToJson().dump(), extension, encryptionKey);
    }
    // The record, or nothing when the file does not exist or does not hold a readable record of
    // this type under this key (a damaged file is left in place, with a log line).
    template <class R>
    static std::optional<R> LoadData(std::string_view extension, std::string_view decryptionKey) {
        std::optional<nlohmann::json> json = LoadJson(extension, decryptionKey);
        if (!json) return std::nullopt;
        try {
            return R::FromJson(*json);
        } catch (const nlohmann::json::exception& e) {
            LogUnreadable(extension, e.what());
            return std::nullopt;
        }
    }
    // Whether anything is there under the name (even something that cannot be read).
    static bool IsFileExists(std::string_view extension);
    // False when something is there that cannot be read at all (a folder, no permission): then
    // nothing is saved in this run, so it is never written over.
    static bool IsFileReadable(std::string_view extension);
    // Moves a damaged file aside, keeping it for the player; the new name, or nothing.
    static std::optional<std::filesystem::path> SetAside(std::string_view extension);

    // "<persistent data folder>/<extension>.json".
    static std::filesystem::path PathOf(std::string_view extension);
    // The decrypted JSON text of a file with its control characters dropped, or nothing.
    static std::optional<std::string> LoadText(std::string_view extension,
                                               std::string_view decryptionKey);
    // Drops every control character (U+0000..U+001F, U+007F..U+009F) from UTF-8 text.
    static std::string DropControlCharacters(std::string_view text);

private:
    static bool SaveText(const std::string& json, std::string_view extension,
                         std::string_view encryptionKey);
    static std::optional<nlohmann::json> LoadJson(std::string_view extension,
                                                  std::string_view decryptionKey);
    static void LogUnreadable(std::string_view extension, std::string_view why);
};

}  // namespace game
