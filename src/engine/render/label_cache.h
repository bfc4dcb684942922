#pragma once
// Textures of rendered text, made once per distinct (text, size, weight, wrap, alignment) and kept
// while they are used, so a static label costs one textured quad per frame. The text is rendered
// white; the draw call tints it.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class FontLibrary;

enum class TextAlign { Left, Center, Right };

struct LabelKey {
    std::string text;
    int pixelSize = 16;
    bool bold = false;
    int wrapWidth = 0;  // pixels; 0 breaks lines only at '\n'
    TextAlign align = TextAlign::Left;
    friend bool operator==(const LabelKey&, const LabelKey&) = default;
};

struct Label {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
};

class LabelCache {
public:
    // `renderer` and `fonts` are borrowed and must outlive the cache.
    LabelCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~LabelCache();
    LabelCache(const LabelCache&) = delete;
    LabelCache& operator=(const LabelCache&) = delete;

    // The label for `key`, rendered on first use; nullptr for empty text or when no font exists.
    // Valid until the next EndFrame.
    const Label* Get(const LabelKey& key);
    // Advances the frame counter and drops labels unused for a while.
    void EndFrame();
    std::size_t size() const { return labels_.size(); }
    // Number of labels rendered since creation (tests check that static labels are reused).
    std::uint64_t renderedCount() const { return rendered_; }

    // The longest side of a label's texture, in pixels: bigger text is rasterised smaller and
    // drawn stretched.
    static constexpr double kMaxRasterSide = 4096;
    // `text` with a line break where each line would pass `width` pixels (words are kept whole
    // unless one alone is wider).
    static std::string BreakLines(TTF_Font* font, std::string_view text, int width);

private:
    void Render(const LabelKey& key, TTF_Font* font, Label& label);
    struct KeyHash {
        std::size_t operator()(const LabelKey& k) const;
    };
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<LabelKey, Label, KeyHash> labels_;
    std::uint64_t frame_ = 0;
    std::uint64_t rendered_ = 0;
};

}  // namespace engine
