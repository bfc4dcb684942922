#pragma once
// A headless engine over the fuzz folder, made once for the whole run (as the game makes one),
// and the folder cleared of what a refused file left beside it.
#include <memory>

#include "engine/core/engine.h"
#include "fuzz_support.h"

namespace fuzz_support {

inline engine::Engine& Engine() {
    static const std::unique_ptr<engine::Engine> engine = [] {
        engine::EngineOptions options;
        options.dataDir = (Folder() / "data").string();
        return std::make_unique<engine::Engine>(options);
    }();
    return *engine;
}

// Removes the files set aside as unreadable, which would pile up over millions of runs.
inline void ClearSetAside() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder() / "data", ec))
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
            std::filesystem::remove(entry.path(), ec);
}

}  // namespace fuzz_support
