#pragma once
// A raster picture (PNG or JPEG), decoded by SDL_image into 32-bit RGBA pixels and turned into a
// texture of whichever renderer first draws it. Decoding and encoding touch no renderer, so they
// may run on any thread; drawing happens on the main thread.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Picture {
public:
    // Sides longer than this are refused before decoding: a small file can claim a huge size.
    static constexpr int kMaxSide = 4096;

    // The picture in `bytes` (PNG or JPEG); nothing when they are not one of those, are damaged
    // or claim a side over kMaxSide.
    static std::shared_ptr<Picture> Decode(std::string_view bytes);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // The picture as PNG bytes; nothing when encoding failed.
    std::optional<std::string> EncodePng() const;
    // Its texture for `renderer`, made on first use (nullptr when that fails).
    SDL_Texture* TextureFor(SDL_Renderer* renderer) const;

private:
    explicit Picture(SDL_Surface* surface) : surface_(surface) {}

    SDL_Surface* surface_;
    mutable SDL_Texture* texture_ = nullptr;
    mutable SDL_Renderer* textureRenderer_ = nullptr;
};

// Pictures are shared by the images that show them.
using PictureRef = std::shared_ptr<const Picture>;

}  // namespace engine
