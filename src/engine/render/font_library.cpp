#include "engine/render/font_library.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"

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
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

}  // namespace

FontLibrary::FontLibrary() {
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) {
        Log::Warning("text is not drawn: the font renderer did not start ({})", TTF_GetError());
        return;
    }
    _regularPath = Find("DejaVuSans.ttf");
    _boldPath = Find("DejaVuSans-Bold.ttf");
    if (_boldPath.empty()) _boldPath = _regularPath;
    if (_regularPath.empty())
        Log::Warning("text is not drawn: DejaVuSans.ttf not found (install fonts-dejavu-core)");
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    if (_ttfReady) TTF_Quit();
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    if (!_ttfReady) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    const std::string& path = bold ? _boldPath : _regularPath;
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!path.empty() && !font) Log::Warning("could not open font {}: {}", path, TTF_GetError());
    _fonts[key] = font;  // a failure is remembered too, so it is reported once
    return font;
}

}  // namespace engine
