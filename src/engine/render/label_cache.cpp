#include "engine/render/label_cache.h"

#include <functional>

#include "engine/render/font_library.h"
#include "engine/render/font_renderer.h"

namespace engine {

namespace {
// Labels unused for this many frames are dropped (a changing counter makes a new one each time).
constexpr std::uint64_t kKeepFrames = 120;
}  // namespace

std::size_t LabelCache::KeyHash::operator()(const LabelKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    auto mix = [&](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.pixelSize));
    mix(static_cast<std::size_t>(k.bold));
    mix(static_cast<std::size_t>(k.wrapWidth));
    mix(static_cast<std::size_t>(k.align));
    return h;
}

LabelCache::LabelCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {}

LabelCache::~LabelCache() {
    for (auto& [key, label] : labels_)
        if (label.texture) SDL_DestroyTexture(label.texture);
}

const Label* LabelCache::Get(const LabelKey& key) {
    if (key.text.empty()) return nullptr;
    if (auto it = labels_.find(key); it != labels_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    Label label;
    label.lastUsed = frame_;
    if (TTF_Font* font = fonts_.Get(key.pixelSize, key.bold)) {
        const FontRendererFunctions& ttf = *FontRenderer();  // started: it gave a font
        ttf.SetFontWrappedAlign(font, key.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : key.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_LEFT);
        // A single line that fits is rendered unwrapped: wrapped, its texture would span the
        // whole wrap width to align it, and every frame would blend that much clear texture.
        int wrap = key.wrapWidth, w = 0;
        if (wrap > 0 && key.text.find('\n') == std::string::npos &&
            ttf.SizeUTF8(font, key.text.c_str(), &w, nullptr) == 0 && w <= wrap)
            wrap = 0;
        SDL_Surface* s = ttf.RenderUTF8_Blended_Wrapped(
            font, key.text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(wrap));
        if (s) {
            label.texture = SDL_CreateTextureFromSurface(renderer_, s);
            label.width = s->w;
            label.height = s->h;
            SDL_FreeSurface(s);
            if (label.texture) SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
            ++rendered_;
        }
    }
    // Text that cannot be drawn is remembered as empty, so it is not retried every frame.
    auto [it, inserted] = labels_.emplace(key, label);
    return it->second.texture ? &it->second : nullptr;
}

void LabelCache::EndFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;
    std::erase_if(labels_, [&](auto& entry) {
        if (frame_ - entry.second.lastUsed <= kKeepFrames) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace engine
