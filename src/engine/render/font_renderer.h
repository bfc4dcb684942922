#pragma once
// SDL_ttf's functions the text drawing uses, from the library opened when the first label is
// drawn: a headless run, which draws nothing, never maps it (nor FreeType and HarfBuzz).
#include <SDL_ttf.h>

namespace engine {

struct FontRendererFunctions {
    decltype(&TTF_Init) Init;
    decltype(&TTF_Quit) Quit;
    decltype(&TTF_OpenFont) OpenFont;
    decltype(&TTF_CloseFont) CloseFont;
    decltype(&TTF_SetFontWrappedAlign) SetFontWrappedAlign;
    decltype(&TTF_SizeUTF8) SizeUTF8;
    decltype(&TTF_MeasureUTF8) MeasureUTF8;
    decltype(&TTF_FontLineSkip) FontLineSkip;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped;
};

// The functions, or nullptr (said once in the log) when the library cannot be opened.
const FontRendererFunctions* FontRenderer();

}  // namespace engine
