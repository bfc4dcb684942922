#pragma once
// The authored definitions of the game, loaded once from assets/data/*.json. Every part of the game
// reads them through GameData::Get(); the challenge percentages and the current colours are the
// only fields changed at run time (in memory).
#include <filesystem>
#include <vector>

#include "engine/render/sprite_library.h"

#include "game/save/challenges_data.h"
#include "game/save/character_data.h"
#include "game/save/customization_data.h"
#include "game/save/level_data.h"
#include "game/save/levels.h"
#include "game/save/test_data.h"

namespace game {

struct GameData {
    engine::SpriteLibrary sprites;        // assets/sprites: every picture the records name
    Levels levels;                        // levels.json
    std::vector<LevelData> levelData;     // level_data.json, one per entry of levels.levelNames
    CharacterData characterData;          // character_data.json
    CustomizationData customizationData;  // customization_data.json
    ChallengesData challengesData;        // challenges_data.json
    TestData testData;                    // switches for trying the game out, never saved

    // Reads every sprite of `spriteFolder` and every definition file of `dataFolder`; throws
    // engine::JsonError naming the file, the field and what was expected. Level files in the
    // sibling folder levels/ numbered beyond the levels named in levels.json are added to the
    // level list, so every level gets a card.
    static GameData Load(const std::filesystem::path& dataFolder,
                         const std::filesystem::path& spriteFolder = AssetsFolder() / "sprites");

    // The run's definitions: those given to Install, else loaded from AssetsFolder() on first
    // use (which throws engine::JsonError when they are malformed). Lives for the whole process.
    static GameData& Get();
    static void Install(GameData data);

    // The content folder: $FORMRUN_ASSETS when set (installed runs), else the source tree's assets.
    static std::filesystem::path AssetsFolder();
};

}  // namespace game
