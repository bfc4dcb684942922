// The deployment settings (--config): read or refused with a JsonError naming the file.
#include "engine/storage/json_field.h"
#include "fuzz_support.h"
#include "game/save/deployment_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz_support::WriteFile("deployment.json", fuzz_support::Text(data, size));
    try {
        (void)game::DeploymentSettings::Load(file);
    } catch (const engine::JsonError&) {
    }
    return 0;
}
