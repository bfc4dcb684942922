// What the online services hand back and the game keeps: the configuration cache
// (remote-config.json, first byte 0), the analytics queue (analytics-queue.json, 1), both read
// when the services start, and the remote picture request the configuration names (2).
#include "fuzz_engine.h"
#include "game/services/abrequest.h"
#include "game/services/hosted_services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    (void)fuzz_support::Engine();
    const std::string_view text = fuzz_support::Text(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            fuzz_support::WriteFile("data/remote-config.json", text);
            break;
        case 1:
            fuzz_support::WriteFile("data/analytics-queue.json", text);
            break;
        default:
            (void)game::Abrequest::FromJson(text);
            return 0;
    }
    { game::HostedServices services; }
    std::error_code ec;
    std::filesystem::remove(fuzz_support::Folder() / "data/remote-config.json", ec);
    std::filesystem::remove(fuzz_support::Folder() / "data/analytics-queue.json", ec);
    fuzz_support::ClearSetAside();
    return 0;
}
