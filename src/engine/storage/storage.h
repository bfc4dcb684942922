#pragma once
// The engine's storage module: the persistent data folder of this run and its preference store.
// Reach it with engine::Engine::Get().Use<engine::Storage>(); the folder is chosen from the
// engine's options (EngineOptions::dataDir, see DataFolder::Resolve) when it is first used.
#include <filesystem>

#include "engine/core/module.h"
#include "engine/storage/preference_store.h"

namespace engine {

class Storage : public Module {
public:
    // Uses the data folder of the current Engine's options.
    Storage();
    explicit Storage(std::filesystem::path dataFolder);

    // The persistent data folder (created on first use).
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    PreferenceStore& preferences() { return preferences_; }

    // Name of the preference file inside the data folder.
    static constexpr const char* kPreferenceFile = "preferences.json";

private:
    std::filesystem::path dataFolder_;
    PreferenceStore preferences_;
};

}  // namespace engine
