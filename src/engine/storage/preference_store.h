#pragma once
// String entries kept in one file (the preference store). Reads come from memory; Save() hands
// the whole store to SaveFiles, which writes it behind the game, so the file on disk is always a
// complete store of one moment.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/save_files.h"

namespace engine {

class PreferenceStore {
public:
    // Opens the store kept in the file `name` of `files` (read now; a missing file is an empty
    // store). A file that cannot be parsed is renamed aside (`<file>.unreadable-<time>`) with a
    // log line and the store starts empty, so nothing the player had is overwritten; one that
    // cannot be read at all switches saving off (SaveFiles). `files` must outlive the store.
    explicit PreferenceStore(SaveFiles& files, std::string name = kFileName);

    // Name of the preference file inside the data folder.
    static constexpr const char* kFileName = "preferences.json";

    bool HasKey(std::string_view key) const;
    // The entry's text, or nothing when absent.
    std::optional<std::string> GetString(std::string_view key) const;
    // Sets an entry in memory; Save() makes it durable. Keys and values are UTF-8 text: anything
    // else is refused (false, logged) so that the file always reads back.
    bool SetString(std::string_view key, std::string_view value);
    // Hands every entry to the file when something changed since the last Save(): on the disk
    // soon, and certainly after SaveFiles::Flush(). False when saving is off for this run.
    bool Save();

    // Takes out an entry its reader found damaged (it does not decrypt to anything the game
    // writes). Before the store is written again the file, damaged entry and all, is kept aside
    // ("<file>.unreadable-<time>", once per run; its path then in setAside()), then the store is
    // written anew without the entry. When the file cannot be moved the store is not written
    // again in this run (saving goes off), so nothing of it is lost; a run that only reads moves
    // and writes nothing. `why` goes to the log.
    void DropDamaged(std::string_view key, std::string_view why);

    // Every key, sorted.
    std::vector<std::string> Keys() const;
    std::size_t size() const { return entries_.size(); }
    std::filesystem::path file() const { return files_.PathOf(name_); }
    // Where the file was moved because it was unreadable at start or held a damaged entry, if
    // that happened.
    const std::optional<std::filesystem::path>& setAside() const { return setAside_; }
    // What was wrong with the file found at start ("" when nothing): it could not be read, or it
    // holds no store (then it was set aside, unless this run only reads).
    const std::string& problem() const { return problem_; }

private:
    void Load();

    SaveFiles& files_;
    std::string name_;
    std::map<std::string, std::string, std::less<>> entries_;
    bool changed_ = false;
    std::optional<std::filesystem::path> setAside_;
    std::string problem_;
};

}  // namespace engine
