// What the online services answer and what the game keeps of them: the configuration cache
// (remote-config.json, first byte 0) and the analytics queue (analytics-queue.json, 1), both
// read when the services start, the cache then answering a fetch whose values are read as the
// game reads them; a configuration answer (2); a sign-in answer or the sign-in a run kept (3);
// the remote picture request the configuration names (4).
#include "fuzz_engine.h"
#include "game/services/abrequest.h"
#include "game/services/authentication_service.h"
#include "game/services/hosted_services.h"
#include "game/services/remote_config_service.h"

namespace {

void StartServices() {
    game::HostedServices services;
    game::RemoteConfigService& config = services.remoteConfig();
    (void)config.FetchConfigsAsync(nlohmann::json::object(), nlohmann::json::object());
    for (const char* key : {"google_eventname", "google_crosspromo", "google_rateusenabled",
                            "google_rateusbuttonbehavior"}) {
        (void)config.GetString(key);
        (void)config.GetBool(key);
        (void)config.GetInt(key);
        (void)config.GetJson(key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    (void)fuzz_support::Engine();
    const std::string_view text = fuzz_support::Text(data + 1, size - 1);
    const auto folder = fuzz_support::Folder() / "data";
    std::error_code ec;
    switch (data[0] % 5) {
        case 0:
            fuzz_support::WriteFile("data/remote-config.json", text);
            StartServices();
            std::filesystem::remove(folder / "remote-config.json", ec);
            break;
        case 1:
            fuzz_support::WriteFile("data/analytics-queue.json", text);
            StartServices();
            std::filesystem::remove(folder / "analytics-queue.json", ec);
            break;
        case 2:
            (void)game::RemoteConfigService::ValuesOfAnswer(text);
            break;
        case 3:
            (void)game::AuthenticationService::ReadSession(text, data[0] % 2 == 0);
            break;
        default:
            (void)game::Abrequest::FromJson(text);
    }
    fuzz_support::ClearSetAside();
    return 0;
}
