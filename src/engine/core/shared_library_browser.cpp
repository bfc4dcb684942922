// The browser links SDL_ttf and SDL_image into the program (a page opens no shared library):
// each name the engine asks for is answered from this table of the linked functions. The mixer
// is not among them: the page plays sound on its own Web Audio (audio/mixer_browser.cpp).
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/core/shared_library.h"

namespace engine {

namespace {

struct LinkedFunction {
    const char* name;
    void* function;
};

#define FORMRUN_LINKED(f) \
    { #f, reinterpret_cast < void*>(&f) }
const LinkedFunction kLinked[] = {
    FORMRUN_LINKED(TTF_Init),
    FORMRUN_LINKED(TTF_Quit),
    FORMRUN_LINKED(TTF_OpenFont),
    FORMRUN_LINKED(TTF_CloseFont),
    FORMRUN_LINKED(TTF_SetFontWrappedAlign),
    FORMRUN_LINKED(TTF_SizeUTF8),
    FORMRUN_LINKED(TTF_MeasureUTF8),
    FORMRUN_LINKED(TTF_FontLineSkip),
    FORMRUN_LINKED(TTF_RenderUTF8_Blended_Wrapped),
    FORMRUN_LINKED(IMG_Load_RW),
    FORMRUN_LINKED(IMG_SavePNG_RW),
    FORMRUN_LINKED(IMG_SaveJPG_RW),
};
#undef FORMRUN_LINKED

}  // namespace

bool SharedLibrary::OpenFile() {
    return true;
}

void* SharedLibrary::Lookup(const char* name) {
    for (const LinkedFunction& f : kLinked)
        if (std::strcmp(f.name, name) == 0) return f.function;
    if (why_.empty()) why_ = std::string(file_) + " has no " + name + " in the browser build";
    return nullptr;
}

void SharedLibrary::Report() const {
    Log::Warning("{} is unavailable: {}", file_, why_);
}

}  // namespace engine
