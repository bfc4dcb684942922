/*
 * Locates the font files once at construction, then opens fonts on demand. Get starts the renderer
 * on its first call and serves repeated requests from fonts_, which holds the open fonts until the
 * destructor closes them and quits the renderer, in that order.
 */
#include "engine/render/font_library.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/font_renderer.h"

namespace engine {

namespace {

// The first existing file among the usual font folders; FORMRUN_FONT_DIR comes first.
std::string Find(const char* file) {
    std::vector<std::filesystem::path> dirs;
    if (const char* env = std::getenv("FORMRUN_FONT_DIR"); env && *env) dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    dirs.emplace_back("/usr/local/share/fonts");
    for (const auto& d : dirs) {
        std::error_code ec;
        const auto p = d / file;
        // The error_code overload reports an unreadable folder as false instead of throwing, so
        // the search moves on.
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

}  // namespace

FontLibrary::FontLibrary() {
    regularPath_ = Find("DejaVuSans.ttf");
    boldPath_ = Find("DejaVuSans-Bold.ttf");
    // Without a bold file, bold text uses the regular one, and available(true) then reports true
    // as well.
    if (boldPath_.empty()) boldPath_ = regularPath_;
    if (regularPath_.empty())
        Log::Warning("text is not drawn: DejaVuSans.ttf not found (install fonts-dejavu-core)");
}

FontLibrary::~FontLibrary() {
    // ttfReady_ is set only after FontRenderer() returned a table, so the calls below need no null
    // check.
    if (!ttfReady_) return;
    for (auto& [key, font] : fonts_)
        if (font) FontRenderer()->CloseFont(font);
    FontRenderer()->Quit();
}

bool FontLibrary::StartRenderer() {
    if (ttfTried_) return ttfReady_;
    // Set before the attempt, so a failed start is final: later calls return false without another
    // Init or warning.
    ttfTried_ = true;
    const FontRendererFunctions* ttf = FontRenderer();
    ttfReady_ = ttf && ttf->Init() == 0;
    if (!ttfReady_)
        Log::Warning("text is not drawn: the font renderer did not start ({})", SDL_GetError());
    return ttfReady_;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    if (!StartRenderer()) return nullptr;
    // Clamping comes before the key is built, so requests for 600 and 9000 share the single entry
    // for 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path = bold ? boldPath_ : regularPath_;
    TTF_Font* font = path.empty() ? nullptr : FontRenderer()->OpenFont(path.c_str(), pixelSize);
    if (!path.empty() && !font) Log::Warning("could not open font {}: {}", path, SDL_GetError());
    fonts_[key] = font;  // a failure is remembered too, so it is reported once
    return font;
}

}  // namespace engine
