/*
 * Refuses an address without a web scheme, then either prints it as a JSON event or passes it to
 * SDL; the scheme test comes first, so both routes share it.
 */
#include "engine/net/open_url.h"

#include <SDL.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/run_output.h"

namespace engine {

bool OpenUrl(std::string_view url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        Log::Warning("open url: not a web address: {}", url);
        return false;
    }
    const Engine* e = Engine::TryGet();
    if (!e || e->options().headless) {
        const nlohmann::ordered_json line{{"event", "open_url"}, {"url", std::string(url)}};
        // The replace handler swaps invalid UTF-8 for U+FFFD, where the default handler would
        // throw.
        RunOutput::Line(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return true;
    }
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Warning("could not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
