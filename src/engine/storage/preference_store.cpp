#include "engine/storage/preference_store.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"

namespace engine {

namespace {

constexpr int kVersion = 1;

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void PreferenceStore::Load() {
    AtomicFile::RemoveStaleTemporaries(file_);
    std::optional<std::string> text = AtomicFile::Read(file_);
    if (!text) return;  // first run
    std::string why;
    try {
        const nlohmann::json doc = nlohmann::json::parse(*text);
        if (!doc.is_object() || doc.value("version", 0) != kVersion)
            why = "not a version 1 preference store";
        else if (!doc.contains("entries") || !doc["entries"].is_object())
            why = "no \"entries\" object";
        else
            for (const auto& [key, value] : doc["entries"].items()) {
                if (!value.is_string()) {
                    why = "entry \"" + key + "\" is not text";
                    entries_.clear();
                    break;
                }
                entries_.emplace(key, value.get<std::string>());
            }
    } catch (const nlohmann::json::exception& e) {
        why = e.what();
    }
    if (why.empty()) return;
    setAside_ = AtomicFile::SetAside(file_);
    if (!setAside_) {
        Log::Error(
            "preference store {} is unreadable ({}) and could not be set aside; starting "
            "with defaults",
            file_.string(), why);
        return;
    }
    Log::Warning("preference store {} is unreadable ({}); kept as {}, starting with defaults",
                 file_.string(), why, setAside_->string());
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto it = entries_.find(key);
    if (it == entries_.end())
        entries_.emplace(std::string(key), std::string(value));
    else
        it->second.assign(value);
}

bool PreferenceStore::Save() {
    nlohmann::ordered_json doc;
    doc["version"] = kVersion;
    nlohmann::ordered_json& entries = doc["entries"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entries_) entries[key] = value;
    // One entry per line keeps the file readable and its diffs small.
    std::string text = doc.dump(1);
    text += '\n';
    std::string error;
    if (AtomicFile::Write(file_, text, &error)) return true;
    Log::Error("preference store not saved: {}", error);
    return false;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& [key, value] : entries_) keys.push_back(key);
    return keys;
}

}  // namespace engine
