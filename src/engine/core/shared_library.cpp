#include "engine/core/shared_library.h"

#include <dlfcn.h>

#include "engine/core/log.h"

namespace engine {

// The loader's own calls, not SDL's: SDL itself is one of the libraries opened this way.
bool SharedLibrary::OpenFile() {
    handle_ = dlopen(file_, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) why_ = dlerror();
    return handle_ != nullptr;
}

void* SharedLibrary::Lookup(const char* name) {
    void* f = handle_ ? dlsym(handle_, name) : nullptr;
    if (!f && why_.empty()) why_ = std::string(file_) + " has no " + name;
    return f;
}

void SharedLibrary::Report() const {
    Log::Warning("{} is unavailable: {}", file_, why_);
}

}  // namespace engine
