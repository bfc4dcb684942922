#include "game/save/game_data.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "game/save/fixed_challenges.h"
#include "game/save/text_lengths.h"

namespace game {

namespace {

std::optional<GameData>& Installed() {
    static std::optional<GameData> data;
    return data;
}

// Parses one definition file and hands its root to `read`.
template <class F>
auto ReadFile(const std::filesystem::path& path, F read) {
    const nlohmann::json doc = engine::JsonField::ParseFile(path);
    return read(engine::JsonField(path.string(), doc));
}

// Levels whose files follow the named ones in `levelsFolder` (level_<N>.json, numbered on from
// the last named level) join the list: under the name their file gives, or "Level <N+1>" when it
// gives none, or one another level already has (a name shared would share its saves). Their look
// is the first level's.
void AddUnlistedLevels(const std::filesystem::path& levelsFolder, GameData& d) {
    for (std::size_t i = d.levels.levelNames.size();; ++i) {
        const std::filesystem::path file = levelsFolder / ("level_" + std::to_string(i) + ".json");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return;
        std::string name;
        try {
            const nlohmann::json doc = engine::JsonField::ParseFile(file);
            if (const auto n = engine::JsonField(file.string(), doc).Optional("name"))
                name = n->Text(kMaxNameLength);
        } catch (const engine::JsonError&) {
            // The level scene refuses the file with its own message when it is played.
        }
        const auto& names = d.levels.levelNames;
        if (name.empty() || std::find(names.begin(), names.end(), name) != names.end())
            name = "Level " + std::to_string(i + 1);
        d.levels.levelNames.push_back(name);
        d.levels.maxLevels += 1;
        d.levelData.push_back(d.levelData.empty() ? LevelData{} : d.levelData.front());
    }
}

}  // namespace

GameData GameData::Load(const std::filesystem::path& dataFolder,
                        const std::filesystem::path& spriteFolder) {
    GameData d;
    d.sprites = engine::SpriteLibrary::LoadFolder(spriteFolder);
    d.levels = ReadFile(dataFolder / "levels.json", Levels::FromJson);
    d.levelData = ReadFile(dataFolder / "level_data.json", [&](const engine::JsonField& root) {
        root.RequireVersion(1);
        const engine::JsonField list = root["levels"];
        const std::vector<engine::JsonField> items = list.Items();
        if (items.size() != d.levels.levelNames.size())
            list.Fail("expected one entry per level name (" +
                      std::to_string(d.levels.levelNames.size()) + "), found " +
                      std::to_string(items.size()));
        std::vector<LevelData> levels;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Each entry names its level so that a reordering of levels.json is caught here.
            const engine::JsonField name = items[i]["levelName"];
            if (name.Text() != d.levels.levelNames[i])
                name.Fail("expected \"" + d.levels.levelNames[i] + "\" (the order of levels.json)");
            levels.push_back(LevelData::FromJson(items[i]));
        }
        return levels;
    });
    AddUnlistedLevels(dataFolder.parent_path() / "levels", d);
    d.characterData = ReadFile(dataFolder / "character_data.json", CharacterData::FromJson);
    d.customizationData =
        ReadFile(dataFolder / "customization_data.json", [&](const engine::JsonField& root) {
            return CustomizationData::FromJson(root, d.sprites);
        });
    d.challengesData =
        ReadFile(dataFolder / "challenges_data.json", [&](const engine::JsonField& root) {
            ChallengesData data = ChallengesData::FromJson(root, d.sprites);
            FixedChallenges::Validate(data, root["challenges"]);
            return data;
        });
    return d;
}

GameData& GameData::Get() {
    std::optional<GameData>& data = Installed();
    if (!data) data = Load(AssetsFolder() / "data");
    return *data;
}

void GameData::Install(GameData data) {
    Installed() = std::move(data);
}

std::filesystem::path GameData::AssetsFolder() {
    if (const char* assets = std::getenv("FORMRUN_ASSETS"); assets && *assets) return assets;
    return std::filesystem::path(FORMRUN_SOURCE_DIR) / "assets";
}

}  // namespace game
