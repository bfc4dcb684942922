#pragma once
// The engine's storage module: the persistent data folder of this run, its files and its
// preference store. Reach it with engine::Engine::Get().Use<engine::Storage>(); the folder is
// chosen from the engine's options (EngineOptions::dataDir, see DataFolder::Resolve) when it is
// first used.
//
// Saves are written behind the game (SaveFiles), as soon as the writer can. The run waits for the
// disk only where no frame is held up by it: at every scene change, when the app goes to the
// background or is about to be ended by the system, and when the module is destroyed at exit.
// Inside play (an attempt ended, the game paused) FlushSoon() sends everything, failed writes
// included, without waiting.
#include <SDL_events.h>

#include <filesystem>

#include "engine/core/module.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/save_files.h"

namespace engine {

class Storage : public Module {
public:
    // Uses the data folder of the current Engine's options, for writing unless the options
    // say the run only reads (EngineOptions::readOnlyData).
    Storage();
    explicit Storage(std::filesystem::path dataFolder,
                     SaveFiles::Access access = SaveFiles::Access::Write);
    ~Storage() override;

    // The persistent data folder (created when the run writes).
    const std::filesystem::path& dataFolder() const { return files_.folder(); }
    SaveFiles& files() { return files_; }
    PreferenceStore& preferences() { return preferences_; }

    // Waits until everything saved so far is on the disk; true when it all is.
    bool Flush() { return files_.Flush(); }
    // Sends everything saved so far to the disk, failed writes again too, without waiting.
    void FlushSoon() { files_.FlushSoon(); }

    void OnSceneUnloaded() override;

private:
    static int OnAppEvent(void* storage, SDL_Event* event);

    SaveFiles files_;
    PreferenceStore preferences_;
};

}  // namespace engine
