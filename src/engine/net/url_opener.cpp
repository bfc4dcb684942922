/*
 * Passes an address to the system through SDL, or, with no engine or a headless one, prints it as
 * a JSON line and reports success.
 */
#include "engine/net/url_opener.h"

#include <SDL.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/run_output.h"

namespace engine {

bool UrlOpener::Open(std::string_view url) {
    const Engine* engine = Engine::TryGet();
    if (!engine || engine->options().headless) {
        const nlohmann::ordered_json line{{"event", "open_url"}, {"url", std::string(url)}};
        RunOutput::Line(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return true;
    }
    // The copy supplies the terminating null that SDL needs and a string_view may lack.
    const std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::Warning("could not open {}: {}", text, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
