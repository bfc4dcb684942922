#include "engine/storage/storage.h"

#include "engine/core/engine.h"
#include "engine/storage/data_folder.h"

namespace engine {

Storage::Storage()
    : Storage(DataFolder::Resolve(Engine::Get().options().dataDir),
              Engine::Get().options().readOnlyData ? SaveFiles::Access::ReadOnly
                                                   : SaveFiles::Access::Write) {}

Storage::Storage(std::filesystem::path dataFolder, SaveFiles::Access access)
    : files_(std::move(dataFolder), access), preferences_(files_) {
    // A phone may stop the app right after these notifications, before the frame loop runs
    // again: they are handled on the thread that delivers them.
    SDL_AddEventWatch(&Storage::OnAppEvent, this);
}

Storage::~Storage() {
    SDL_DelEventWatch(&Storage::OnAppEvent, this);
}

int Storage::OnAppEvent(void* storage, SDL_Event* event) {
    switch (event->type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_TERMINATING:
        case SDL_APP_LOWMEMORY:
            static_cast<Storage*>(storage)->files_.Flush();
            break;
        default:
            break;
    }
    return 1;
}

void Storage::OnSceneUnloaded() {
    Flush();
}

}  // namespace engine
