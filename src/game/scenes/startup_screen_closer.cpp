/*
 * Calls the loader if one exists, then destroys its own object, so this runs once.
 */
#include "game/scenes/startup_screen_closer.h"

#include "engine/core/game_object.h"
#include "game/ui/async_loader.h"

namespace game {

void StartupScreenCloser::Start() {
    if (AsyncLoader* loader = AsyncLoader::Instance()) loader->EnableDisableGameLoaderCanvas(true);
    engine::Destroy(gameObject());
}

}  // namespace game
