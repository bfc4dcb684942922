#include "engine/render/sprite_library.h"

#include <algorithm>
#include <vector>

namespace engine {

SpriteLibrary SpriteLibrary::LoadFolder(const std::filesystem::path& folder) {
    SpriteLibrary library;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return library;
    // Sorted, so a broken folder always reports the same file first.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const nlohmann::json doc = JsonField::ParseFile(file);
        // Lexically: the file was found under the folder, so nothing needs resolving on disk.
        std::string name = file.lexically_relative(folder).replace_extension().generic_string();
        library.Add(VectorSprite::FromJson(std::move(name), JsonField(file.string(), doc)));
    }
    return library;
}

SpriteRef SpriteLibrary::Find(std::string_view name) const {
    auto it = sprites_.find(std::string(name));
    return it == sprites_.end() ? nullptr : it->second;
}

void SpriteLibrary::Add(VectorSprite sprite) {
    // Copied first because the sprite itself is moved into the map's new entry.
    std::string name = sprite.name;
    sprites_[std::move(name)] = std::make_shared<const VectorSprite>(std::move(sprite));
}

}  // namespace engine
