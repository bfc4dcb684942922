#pragma once
// SDL_image's coders, from the library opened when a picture is first decoded or written: a
// headless run that neither receives a remote picture nor takes a screenshot never maps it (nor
// its TIFF, WebP, AVIF and JPEG XL libraries).
#include <SDL_image.h>

#include <optional>
#include <string_view>

namespace engine {

struct ImageCodecFunctions {
    decltype(&IMG_Load_RW) Load_RW;
    decltype(&IMG_SavePNG_RW) SavePNG_RW;
    decltype(&IMG_SaveJPG_RW) SaveJPG_RW;
};

// The coders, or nullptr (said once in the log) when the library cannot be opened.
const ImageCodecFunctions* ImageCodec();

enum class PictureFormat { Png, Jpeg };
// The format a picture file's name asks for (".png", ".jpg" or ".jpeg" in any case), or none.
std::optional<PictureFormat> PictureFormatOf(std::string_view file);
// Writes `surface` to `file` in the format its name asks for; false with SDL's error when the
// name asks for none, the coder is missing or the file cannot be written.
bool SavePicture(SDL_Surface* surface, const char* file);

}  // namespace engine
