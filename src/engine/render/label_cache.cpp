#include "engine/render/label_cache.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/font_library.h"

namespace engine {

namespace {
// Labels unused for this many frames are dropped (a changing counter makes a new one each time).
constexpr std::uint64_t kKeepFrames = 120;

// The bytes of the first `characters` UTF-8 characters of `text` (continuation bytes are
// 10xxxxxx).
std::size_t BytesOf(std::string_view text, int characters) {
    std::size_t bytes = 0;
    for (int c = 0; c < characters && bytes < text.size(); ++c) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
            ++bytes;
    }
    return bytes;
}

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
    if (TTF_Font* font = fonts_.Get(key.pixelSize, key.bold)) Render(key, font, label);
    // Text that cannot be drawn is remembered as empty, so it is not retried every frame.
    auto [it, inserted] = labels_.emplace(key, label);
    return it->second.texture ? &it->second : nullptr;
}

void LabelCache::Render(const LabelKey& key, TTF_Font* font, Label& label) {
    // The lines are broken here, each word measured once: the font library's own wrapping
    // measures the rest of the text again for every line, which for a long text takes seconds.
    const std::string text =
        key.wrapWidth > 0 ? BreakLines(font, key.text, key.wrapWidth) : key.text;
    int widest = 0, lines = 0;
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        int w = 0;
        if (end > start &&
            TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, nullptr) == 0)
            widest = std::max(widest, w);
        start = end + 1;
    }
    // A texture beyond kMaxRasterSide is rasterised smaller and drawn stretched to its size, so
    // a huge text costs megabytes, not gigabytes.
    const double height = static_cast<double>(lines) * TTF_FontLineSkip(font);
    const double shrink =
        std::min({1.0, kMaxRasterSide / std::max(1.0, static_cast<double>(widest)),
                  kMaxRasterSide / std::max(1.0, height)});
    const int rasterSize = std::max(1, static_cast<int>(std::floor(key.pixelSize * shrink)));
    TTF_Font* raster = rasterSize == key.pixelSize ? font : fonts_.Get(rasterSize, key.bold);
    if (!raster) return;
    TTF_SetFontWrappedAlign(raster, key.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                    : key.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_LEFT);
    // Wrap length 0: lines break only where the text says.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(raster, text.c_str(), {255, 255, 255, 255}, 0);
    if (!s) return;
    label.texture = SDL_CreateTextureFromSurface(renderer_, s);
    const double scale = static_cast<double>(key.pixelSize) / rasterSize;
    label.width = static_cast<int>(std::lround(s->w * scale));
    label.height = static_cast<int>(std::lround(s->h * scale));
    SDL_FreeSurface(s);
    if (label.texture) SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
    ++rendered_;
}

std::string LabelCache::BreakLines(TTF_Font* font, std::string_view text, int width) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    int space = 0;
    TTF_SizeUTF8(font, " ", &space, nullptr);
    int lineWidth = 0;  // of what `out` holds since its last line break
    auto measure = [font](std::string_view piece) {
        int w = 0;
        TTF_SizeUTF8(font, std::string(piece).c_str(), &w, nullptr);
        return w;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            out += '\n';
            lineWidth = 0;
            ++i;
            continue;
        }
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t end = std::min(text.find_first_of(" \n", i), text.size());
        std::string_view word = text.substr(i, end - i);
        i = end;
        int w = measure(word);
        if (lineWidth > 0 && lineWidth + space + w > width) {
            out += '\n';
            lineWidth = 0;
        } else if (lineWidth > 0) {
            out += ' ';
            lineWidth += space;
        }
        // A word wider than a whole line is cut where it no longer fits; each piece is measured
        // over no more characters than the line has pixels (no glyph is narrower than one).
        while (w > width) {
            int extent = 0, count = 0;
            const std::string probe(word.substr(0, static_cast<std::size_t>(width) * 4));
            TTF_MeasureUTF8(font, probe.c_str(), width, &extent, &count);
            const std::size_t bytes = BytesOf(word, std::max(count, 1));
            if (bytes >= word.size()) {
                w = extent;  // the rest fits
                break;
            }
            out += word.substr(0, bytes);
            out += '\n';
            word.remove_prefix(bytes);
        }
        out += word;
        lineWidth += w;
    }
    return out;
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
