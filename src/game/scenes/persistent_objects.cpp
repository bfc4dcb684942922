#include "engine/core/game_object.h"
#include "game/core/game_manager.h"
#include "game/save/game_data.h"
#include "game/scenes/scenes.h"
#include "game/ui/sound_manager.h"

namespace game {

void BuildPersistentObjects() {
    const GameData& data = GameData::Get();

    // Every load of the first scene brings a copy of the game manager; a copy hands the clock and
    // the state back to the registered manager and removes itself.
    engine::GameObject& gm = engine::GameObject::Create("GameManager");
    gm.SetActive(false);
    GameManager& manager = gm.AddComponent<GameManager>();
    manager.SetLevels(data.levels);
    gm.SetActive(true);

    if (!SoundManager::Instance())
        CreateSoundManager(engine::GameObject::Create("SoundManager"),
                           static_cast<int>(data.levels.levelNames.size()));
}

}  // namespace game
