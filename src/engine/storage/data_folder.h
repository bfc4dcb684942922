#pragma once
// Where the game keeps its files between runs.
#include <filesystem>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // The persistent data folder: `explicitDir` when given (--data-dir), else
    // $XDG_DATA_HOME/formrun, else ~/.local/share/formrun. Does not create it.
    static std::filesystem::path Resolve(std::string_view explicitDir);
};

}  // namespace engine
