#include "engine/core/shared_library.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

SharedLibrary::~SharedLibrary() {
    if (handle_) SDL_UnloadObject(handle_);
}

bool SharedLibrary::OpenFile() {
    handle_ = SDL_LoadObject(file_);
    if (!handle_) why_ = SDL_GetError();
    return handle_ != nullptr;
}

void* SharedLibrary::Lookup(const char* name) {
    void* f = handle_ ? SDL_LoadFunction(handle_, name) : nullptr;
    if (!f && why_.empty()) why_ = std::string(file_) + " has no " + name;
    return f;
}

void SharedLibrary::Report() const {
    Log::Warning("{} is unavailable: {}", file_, why_);
}

}  // namespace engine
