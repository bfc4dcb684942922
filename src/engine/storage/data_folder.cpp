#include "engine/storage/data_folder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DataFolder::Resolve(std::string_view explicitDir) {
    if (!explicitDir.empty()) return std::filesystem::path(explicitDir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "formrun";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "formrun";
    // No home at all (a bare service account): keep the files beside the working folder.
    return std::filesystem::path(".formrun");
}

}  // namespace engine
