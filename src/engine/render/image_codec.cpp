/*
 * Loads SDL_image at run time and writes surfaces as PNG or JPEG. SavePicture takes the format
 * from the file name, then fetches the coder, and only then opens the output.
 */
#include "engine/render/image_codec.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/shared_library.h"

namespace engine {

const ImageCodecFunctions* ImageCodec() {
    static SharedLibrary library("libSDL2_image-2.0.so.0");
    static ImageCodecFunctions f{};
    const bool ready = library.Open([](SharedLibrary& l) {
        return l.Find(f.Load_RW, "IMG_Load_RW") && l.Find(f.SavePNG_RW, "IMG_SavePNG_RW") &&
               l.Find(f.SaveJPG_RW, "IMG_SaveJPG_RW");
    });
    return ready ? &f : nullptr;
}

std::optional<PictureFormat> PictureFormatOf(std::string_view file) {
    // Only the text after the last dot counts: "shot.v2.PNG" gives "png", while "a.b/shot" gives
    // "b/shot" and so no format.
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string ext(file.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "png") return PictureFormat::Png;
    if (ext == "jpg" || ext == "jpeg") return PictureFormat::Jpeg;
    return std::nullopt;
}

bool SavePicture(SDL_Surface* surface, const char* file) {
    const std::optional<PictureFormat> format = PictureFormatOf(file);
    if (!format) {
        SDL_SetError("%s: not a .png, .jpg or .jpeg file", file);
        return false;
    }
    const ImageCodecFunctions* codec = ImageCodec();
    if (!codec) {
        SDL_SetError("the picture coder is unavailable");
        return false;
    }
    // Mode "wb" truncates an existing file, so the checks above must come first to leave it intact
    // when they fail.
    SDL_RWops* out = SDL_RWFromFile(file, "wb");
    if (!out) return false;
    constexpr int kJpegQuality = 92;  // text and thin outlines stay clean
    // The argument 1 makes the coder close `out`, so it must not be closed again here.
    return (*format == PictureFormat::Jpeg ? codec->SaveJPG_RW(surface, out, 1, kJpegQuality)
                                           : codec->SavePNG_RW(surface, out, 1)) == 0;
}

}  // namespace engine
