// What the game reads back from its data folder: the preference store (first byte even) or the
// challenge file cll.json (odd), whose JSON is encrypted as the game does before it is written,
// so the reader is fuzzed past the cipher. Either is read or set aside, never a crash.
#include "engine/storage/preference_store.h"
#include "engine/storage/storage.h"
#include "fuzz_engine.h"
#include "game/save/aes_encryption.h"
#include "game/save/deployment_settings.h"
#include "game/save/json_save_system.h"
#include "game/save/player_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    engine::Engine& engine = fuzz_support::Engine();
    const std::string_view text = fuzz_support::Text(data + 1, size - 1);
    const auto folder = fuzz_support::Folder() / "data";
    if (data[0] % 2 == 0) {
        fuzz_support::WriteFile("data/fuzz-preferences.json", text);
        engine::PreferenceStore store(engine.Use<engine::Storage>().files(),
                                      "fuzz-preferences.json");
        (void)store.HasKey("ta");
    } else {
        const std::string& key = game::DeploymentSettings::Get().Key(game::KeyRole::ChallengeList);
        fuzz_support::WriteFile("data/cll.json",
                                game::AESEncryption::AesEncrypt(text, key).value_or(""));
        (void)game::JsonSaveSystem::LoadData<game::PlayerData>("cll", key);
    }
    fuzz_support::ClearSetAside();
    return 0;
}
