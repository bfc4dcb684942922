#include "engine/net/open_url.h"

#include <SDL.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

bool OpenUrl(std::string_view url) {
    // Only web pages: an address from a settings file must not start a program or open a file.
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        Log::Warning("open url: not a web address: {}", url);
        return false;
    }
    const Engine* e = Engine::TryGet();
    if (!e || e->options().headless) return false;
    return SDL_OpenURL(std::string(url).c_str()) == 0;
}

}  // namespace engine
