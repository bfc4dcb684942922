#pragma once
// The engine's storage module: the persistent data folder of this run, its files and its
// preference store. Reach it with engine::Engine::Get().Use<engine::Storage>(); the folder is
// chosen from the engine's options (EngineOptions::dataDir, see DataFolder::Resolve) when it is
// first used.
//
// Saves are written behind the game (SaveFiles). They are made durable, waiting for the disk,
// at the save points: the end of a frame that asked for it (FlushAfterFrame: an attempt ended,
// the game paused), every scene change, when the app goes to the background or is about to be
// ended by the system, and when the module is destroyed at exit.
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
    // Flushes once the current frame is over: for save points inside a frame (contact callbacks,
    // button handlers), which must never wait on the disk themselves.
    void FlushAfterFrame() { flushAfterFrame_ = true; }

    void EndFrame() override;
    void OnSceneUnloaded() override;

    // Name of the preference file inside the data folder.
    static constexpr const char* kPreferenceFile = "preferences.json";

private:
    static int OnAppEvent(void* storage, SDL_Event* event);

    SaveFiles files_;
    PreferenceStore preferences_;
    bool flushAfterFrame_ = false;
};

}  // namespace engine
