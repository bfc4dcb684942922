/*
 * Loads SDL_ttf at run time and hands out its functions as a table, which callers must check for
 * null.
 */
#include "engine/render/font_renderer.h"

#include "engine/core/shared_library.h"

namespace engine {

const FontRendererFunctions* FontRenderer() {
    static SharedLibrary library("libSDL2_ttf-2.0.so.0");
    // Static, so the returned pointer stays valid between calls and the lambda can fill the table
    // without capturing it.
    static FontRendererFunctions f{};
    const bool ready = library.Open([](SharedLibrary& l) {
        return l.Find(f.Init, "TTF_Init") && l.Find(f.Quit, "TTF_Quit") &&
               l.Find(f.OpenFont, "TTF_OpenFont") && l.Find(f.CloseFont, "TTF_CloseFont") &&
               l.Find(f.SetFontWrappedAlign, "TTF_SetFontWrappedAlign") &&
               l.Find(f.SizeUTF8, "TTF_SizeUTF8") && l.Find(f.MeasureUTF8, "TTF_MeasureUTF8") &&
               l.Find(f.FontLineSkip, "TTF_FontLineSkip") &&
               l.Find(f.RenderUTF8_Blended_Wrapped, "TTF_RenderUTF8_Blended_Wrapped");
    });
    return ready ? &f : nullptr;
}

}  // namespace engine
