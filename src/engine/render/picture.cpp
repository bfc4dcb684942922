/*
 * Turns PNG or JPEG bytes into an RGBA surface, encodes that surface back to PNG in memory, and
 * keeps one texture of it for drawing. Decoding reads the claimed size from the header first, so
 * an oversized or unrecognised file is turned away before the codec sees it. The surface lives as
 * long as the object and is the source for both encoding and textures.
 */
#include "engine/render/picture.h"

#include <SDL.h>

#include <cstdint>

#include "engine/render/image_codec.h"

namespace engine {

namespace {

// The caller must have checked that all `bytes` bytes from `at` lie inside `b`. The bytes 00 00 04
// 00 give 1024.
std::uint32_t BigEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The size a PNG or JPEG file claims, read from its header; nothing when it is neither.
std::optional<std::pair<std::uint32_t, std::uint32_t>> ClaimedSize(std::string_view b) {
    static constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
    if (b.size() >= 24 && b.substr(0, 8) == kPng && b.substr(12, 4) == "IHDR")
        return std::pair{BigEndian(b, 16, 4), BigEndian(b, 20, 4)};
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF ||
        static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    // JPEG: walk the segments up to the first start-of-frame.
    std::size_t at = 2;
    while (at + 9 < b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        // A marker may be padded with extra FF bytes: step over one and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::uint32_t length = BigEndian(b, at + 2, 2);
        // C4, C8 and CC lie in the start-of-frame range but do not start a frame, so they are
        // skipped like other segments.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // JPEG stores the height before the width; the pair is width first.
        if (frame) return std::pair{BigEndian(b, at + 7, 2), BigEndian(b, at + 5, 2)};
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 16 leads to 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<Picture> Picture::Decode(std::string_view bytes) {
    const auto size = ClaimedSize(bytes);
    if (!size || size->first == 0 || size->second == 0 || size->first > kMaxSide ||
        size->second > kMaxSide)
        return nullptr;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!in) return nullptr;
    const ImageCodecFunctions* codec = ImageCodec();
    if (!codec) {
        SDL_RWclose(in);
        return nullptr;
    }
    // The 1 hands the stream over: the codec closes it, on failure too.
    SDL_Surface* decoded = codec->Load_RW(in, 1);
    if (!decoded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return nullptr;
    return std::shared_ptr<Picture>(new Picture(rgba));
}

Picture::~Picture() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_FreeSurface(surface_);
}

std::optional<std::string> Picture::EncodePng() const {
    std::string out;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) return std::nullopt;
    sink->hidden.unknown.data1 = &out;
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    sink->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    sink->size = [](SDL_RWops* rw) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
    };
    // The sink only appends, so a seek ignores its offset and reports the end.
    sink->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
    };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    const ImageCodecFunctions* codec = ImageCodec();
    if (!codec) {
        SDL_FreeRW(sink);
        return std::nullopt;
    }
    // The 1 makes the save close the sink, which frees it through the callback above.
    if (codec->SavePNG_RW(surface_, sink, 1) != 0 || out.empty()) return std::nullopt;
    return out;
}

// Holds one texture at a time: a call with another renderer destroys it and uploads the surface
// again. A failed upload is retried on the next call.
SDL_Texture* Picture::TextureFor(SDL_Renderer* renderer) const {
    if (texture_ && textureRenderer_ == renderer) return texture_;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
    textureRenderer_ = texture_ ? renderer : nullptr;
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    return texture_;
}

}  // namespace engine
