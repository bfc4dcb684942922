// SDL's functions as the engine calls them, each passing on to the same function of libSDL2,
// which the first call opens: the loader no longer maps SDL and the forty sound, X11 and
// Wayland libraries it brings, so a headless run that opens no window, plays no sound and draws
// no picture never loads any of them. The call sites keep SDL's own names (and its macros that
// expand to them). A few calls are answered without SDL while it is closed, since the answer is
// known: nothing is initialised, and an event watch waits to be handed over when it opens.
// The browser links SDL into the program, so this is the desktop's alone.
#ifndef __EMSCRIPTEN__

#include <SDL.h>
#include <link.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/shared_library.h"

namespace {

constexpr const char* kSdlFile = "libSDL2-2.0.so.0";

std::mutex sdlMutex;
bool sdlOpen = false;                                         // guarded by sdlMutex
std::vector<std::pair<SDL_EventFilter, void*>> earlyWatches;  // added while closed

engine::SharedLibrary& Sdl() {
    static engine::SharedLibrary library(kSdlFile);
    return library;
}

// True when SDL is in the process, opened here or mapped at start by a program that links it
// (the tests do, through SDL_image): then its own answers count. Called with sdlMutex held.
bool SdlOpenLocked() {
    static const bool linked = [] {
        // The loaded objects are only looked at: asking the loader by name would count as a load.
        return dl_iterate_phdr(
                   [](dl_phdr_info* info, std::size_t, void*) {
                       return std::strstr(info->dlpi_name, kSdlFile) != nullptr ? 1 : 0;
                   },
                   nullptr) != 0;
    }();
    return sdlOpen || linked;
}

// SDL's function `name`. A program that cannot open SDL cannot go on (the loader would have
// refused to start it): it says why and ends.
template <class F>
F Real(const char* name) {
    std::lock_guard lock(sdlMutex);
    F f = nullptr;
    if (!Sdl().Open([](engine::SharedLibrary&) { return true; }) || !Sdl().Find(f, name)) {
        std::fprintf(stderr, "%s is unavailable: %s\n", kSdlFile, Sdl().why().c_str());
        std::_Exit(1);
    }
    if (!sdlOpen) {
        sdlOpen = true;
        decltype(&SDL_AddEventWatch) add = nullptr;
        if (Sdl().Find(add, "SDL_AddEventWatch"))
            for (const auto& [filter, userdata] : earlyWatches) add(filter, userdata);
        earlyWatches.clear();
    }
    return f;
}

}  // namespace

// Looked up once per function, at its first call.
#define SDL_REAL(name)                                      \
    ([] {                                                   \
        static const auto f = Real<decltype(&name)>(#name); \
        return f;                                           \
    }())

Uint32 SDL_WasInit(Uint32 flags) {
    {
        std::lock_guard lock(sdlMutex);
        if (!SdlOpenLocked()) return 0;
    }
    return SDL_REAL(SDL_WasInit)(flags);
}

void SDL_AddEventWatch(SDL_EventFilter filter, void* userdata) {
    {
        std::lock_guard lock(sdlMutex);
        if (!SdlOpenLocked()) {
            earlyWatches.emplace_back(filter, userdata);
            return;
        }
    }
    SDL_REAL(SDL_AddEventWatch)(filter, userdata);
}

void SDL_DelEventWatch(SDL_EventFilter filter, void* userdata) {
    {
        std::lock_guard lock(sdlMutex);
        if (!SdlOpenLocked()) {
            std::erase(earlyWatches, std::pair{filter, userdata});
            return;
        }
    }
    SDL_REAL(SDL_DelEventWatch)(filter, userdata);
}

int SDL_SetError(const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    return SDL_REAL(SDL_SetError)("%s", text);
}

SDL_RWops* SDL_AllocRW() {
    return SDL_REAL(SDL_AllocRW)();
}

int SDL_BuildAudioCVT(SDL_AudioCVT* cvt, SDL_AudioFormat src_format, Uint8 src_channels,
                      int src_rate, SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate) {
    return SDL_REAL(SDL_BuildAudioCVT)(cvt, src_format, src_channels, src_rate, dst_format,
                                       dst_channels, dst_rate);
}

int SDL_ConvertAudio(SDL_AudioCVT* cvt) {
    return SDL_REAL(SDL_ConvertAudio)(cvt);
}

SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* src, Uint32 pixel_format, Uint32 flags) {
    return SDL_REAL(SDL_ConvertSurfaceFormat)(src, pixel_format, flags);
}

SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth,
                                            Uint32 format) {
    return SDL_REAL(SDL_CreateRGBSurfaceWithFormat)(flags, width, height, depth, format);
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    return SDL_REAL(SDL_CreateRenderer)(window, index, flags);
}

SDL_Renderer* SDL_CreateSoftwareRenderer(SDL_Surface* surface) {
    return SDL_REAL(SDL_CreateSoftwareRenderer)(surface);
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    return SDL_REAL(SDL_CreateTextureFromSurface)(renderer, surface);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return SDL_REAL(SDL_CreateWindow)(title, x, y, w, h, flags);
}

void SDL_DestroyRenderer(SDL_Renderer* renderer) {
    SDL_REAL(SDL_DestroyRenderer)(renderer);
}

void SDL_DestroyTexture(SDL_Texture* texture) {
    SDL_REAL(SDL_DestroyTexture)(texture);
}

void SDL_DestroyWindow(SDL_Window* window) {
    SDL_REAL(SDL_DestroyWindow)(window);
}

int SDL_FillRect(SDL_Surface* dst, const SDL_Rect* rect, Uint32 color) {
    return SDL_REAL(SDL_FillRect)(dst, rect, color);
}

void SDL_free(void* mem) {
    SDL_REAL(SDL_free)(mem);
}

void SDL_FreeRW(SDL_RWops* area) {
    SDL_REAL(SDL_FreeRW)(area);
}

void SDL_FreeSurface(SDL_Surface* surface) {
    SDL_REAL(SDL_FreeSurface)(surface);
}

void SDL_FreeWAV(Uint8* audio_buf) {
    SDL_REAL(SDL_FreeWAV)(audio_buf);
}

const char* SDL_GetCurrentAudioDriver() {
    return SDL_REAL(SDL_GetCurrentAudioDriver)();
}

int SDL_GetCurrentDisplayMode(int displayIndex, SDL_DisplayMode* mode) {
    return SDL_REAL(SDL_GetCurrentDisplayMode)(displayIndex, mode);
}

const char* SDL_GetCurrentVideoDriver() {
    return SDL_REAL(SDL_GetCurrentVideoDriver)();
}

const char* SDL_GetError() {
    return SDL_REAL(SDL_GetError)();
}

SDL_Window* SDL_GetMouseFocus() {
    return SDL_REAL(SDL_GetMouseFocus)();
}

SDL_Renderer* SDL_GetRenderer(SDL_Window* window) {
    return SDL_REAL(SDL_GetRenderer)(window);
}

int SDL_GetRendererInfo(SDL_Renderer* renderer, SDL_RendererInfo* info) {
    return SDL_REAL(SDL_GetRendererInfo)(renderer, info);
}

int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
    return SDL_REAL(SDL_GetRendererOutputSize)(renderer, w, h);
}

int SDL_GetWindowDisplayIndex(SDL_Window* window) {
    return SDL_REAL(SDL_GetWindowDisplayIndex)(window);
}

SDL_Keymod SDL_GetModState(void) {
    return SDL_REAL(SDL_GetModState)();
}

SDL_Window* SDL_GetWindowFromID(Uint32 id) {
    return SDL_REAL(SDL_GetWindowFromID)(id);
}

Uint32 SDL_GetWindowID(SDL_Window* window) {
    return SDL_REAL(SDL_GetWindowID)(window);
}

void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    SDL_REAL(SDL_GetWindowSize)(window, w, h);
}

int SDL_InitSubSystem(Uint32 flags) {
    return SDL_REAL(SDL_InitSubSystem)(flags);
}

SDL_bool SDL_IntersectRect(const SDL_Rect* A, const SDL_Rect* B, SDL_Rect* result) {
    return SDL_REAL(SDL_IntersectRect)(A, B, result);
}

SDL_AudioSpec* SDL_LoadWAV_RW(SDL_RWops* src, int freesrc, SDL_AudioSpec* format, Uint8** audio_buf,
                              Uint32* audio_len) {
    return SDL_REAL(SDL_LoadWAV_RW)(src, freesrc, format, audio_buf, audio_len);
}

Uint32 SDL_MapRGB(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b) {
    return SDL_REAL(SDL_MapRGB)(format, r, g, b);
}

int SDL_OpenURL(const char* url) {
    return SDL_REAL(SDL_OpenURL)(url);
}

int SDL_PollEvent(SDL_Event* event) {
    return SDL_REAL(SDL_PollEvent)(event);
}

void SDL_QuitSubSystem(Uint32 flags) {
    SDL_REAL(SDL_QuitSubSystem)(flags);
}

SDL_RWops* SDL_RWFromConstMem(const void* mem, int size) {
    return SDL_REAL(SDL_RWFromConstMem)(mem, size);
}

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
    return SDL_REAL(SDL_RWFromFile)(file, mode);
}

int SDL_RWclose(SDL_RWops* context) {
    return SDL_REAL(SDL_RWclose)(context);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    return SDL_REAL(SDL_RenderClear)(renderer);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    return SDL_REAL(SDL_RenderFillRect)(renderer, rect);
}

int SDL_RenderFlush(SDL_Renderer* renderer) {
    return SDL_REAL(SDL_RenderFlush)(renderer);
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                       int num_vertices, const int* indices, int num_indices) {
    return SDL_REAL(SDL_RenderGeometry)(renderer, texture, vertices, num_vertices, indices,
                                        num_indices);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    SDL_REAL(SDL_RenderPresent)(renderer);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    return SDL_REAL(SDL_RenderSetClipRect)(renderer, rect);
}

int SDL_RenderSetViewport(SDL_Renderer* renderer, const SDL_Rect* rect) {
    return SDL_REAL(SDL_RenderSetViewport)(renderer, rect);
}

SDL_bool SDL_SetHint(const char* name, const char* value) {
    return SDL_REAL(SDL_SetHint)(name, value);
}

SDL_bool SDL_SetHintWithPriority(const char* name, const char* value, SDL_HintPriority priority) {
    return SDL_REAL(SDL_SetHintWithPriority)(name, value, priority);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blendMode) {
    return SDL_REAL(SDL_SetRenderDrawBlendMode)(renderer, blendMode);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return SDL_REAL(SDL_SetRenderDrawColor)(renderer, r, g, b, a);
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blendMode) {
    return SDL_REAL(SDL_SetTextureBlendMode)(texture, blendMode);
}

void SDL_SetWindowMinimumSize(SDL_Window* window, int min_w, int min_h) {
    SDL_REAL(SDL_SetWindowMinimumSize)(window, min_w, min_h);
}

void SDL_StartTextInput() {
    SDL_REAL(SDL_StartTextInput)();
}

void SDL_StopTextInput() {
    SDL_REAL(SDL_StopTextInput)();
}

int SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
    return SDL_REAL(SDL_UpperBlit)(src, srcrect, dst, dstrect);
}

char* SDL_getenv(const char* name) {
    return SDL_REAL(SDL_getenv)(name);
}

#endif  // __EMSCRIPTEN__
