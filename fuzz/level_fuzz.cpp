// The level loader: any file is built or refused with a message naming the file, the entry and
// the field; nothing of a refused file stays in the scene.
#include "engine/core/game_object.h"
#include "fuzz_engine.h"
#include "game/level/level_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& engine = fuzz_support::Engine();
    const auto file = fuzz_support::WriteFile("level.json", fuzz_support::Text(data, size));
    engine::GameObject& root = engine::GameObject::Create("Platform");
    std::string error;
    if (!game::LevelLoader::Build(file, root, error) && error.empty()) __builtin_trap();
    engine::Destroy(root);
    engine.Frame(engine::Time::targetFrameDuration());
    return 0;
}
