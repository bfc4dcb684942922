#pragma once
// String entries kept in one file (the preference store). Reads come from memory; Save() writes
// the whole store through AtomicFile, so the file on disk is always a complete store.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PreferenceStore {
public:
    // Opens the store kept in `file` (loaded now; a missing file is an empty store). A file that
    // cannot be parsed is renamed aside (`<file>.unreadable-<time>`) with a log line and the
    // store starts empty, so nothing the player had is overwritten.
    explicit PreferenceStore(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    // The entry's text, or nothing when absent.
    std::optional<std::string> GetString(std::string_view key) const;
    // Sets an entry in memory; Save() makes it durable. Keys and values are UTF-8 text: anything
    // else is refused (false, logged) so that the file always reads back.
    bool SetString(std::string_view key, std::string_view value);
    // Writes every entry to the file. Returns false (and logs) when the file cannot be written;
    // the entries stay in memory and the next Save() tries again.
    bool Save();

    // Every key, sorted.
    std::vector<std::string> Keys() const;
    std::size_t size() const { return entries_.size(); }
    const std::filesystem::path& file() const { return file_; }
    // Where an unreadable file found at start was moved, if that happened.
    const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

private:
    void Load();

    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> entries_;
    std::optional<std::filesystem::path> setAside_;
};

}  // namespace engine
