// The definition files of assets/data and the vector sprites: the first byte picks the reader,
// the rest is the file. Each is read or refused with a JsonError.
#include "engine/render/vector_sprite.h"
#include "engine/storage/json_field.h"
#include "fuzz_support.h"
#include "game/save/fixed_challenges.h"
#include "game/save/game_data.h"

namespace {

void Read(std::uint8_t which, const engine::JsonField& root) {
    const engine::SpriteLibrary& sprites = game::GameData::Get().sprites;
    switch (which % 6) {
        case 0:
            (void)game::Levels::FromJson(root);
            break;
        case 1:
            for (const engine::JsonField& level : root["levels"].Items())
                (void)game::LevelData::FromJson(level);
            break;
        case 2:
            (void)game::CharacterData::FromJson(root);
            break;
        case 3:
            (void)game::CustomizationData::FromJson(root, sprites);
            break;
        case 4:
            game::FixedChallenges::Validate(game::ChallengesData::FromJson(root, sprites),
                                            root["challenges"]);
            break;
        default:
            (void)engine::VectorSprite::FromJson("fuzz", root);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    (void)game::GameData::Get();  // the sprites the records name
    const std::optional<nlohmann::json> doc =
        engine::ParseJsonText(fuzz_support::Text(data + 1, size - 1));
    if (!doc) return 0;
    try {
        Read(data[0], engine::JsonField("data.json", *doc));
    } catch (const engine::JsonError&) {
    }
    return 0;
}
