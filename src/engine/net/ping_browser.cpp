// Ping in the browser: a page can send no echo and open no connection of its own, so it asks
// for the address's probe port over HTTP (an answer the page may not read still counts) and the
// ping is answered when anything answers. A refusal looks like no answer to a page.
#include <emscripten.h>

#include <arpa/inet.h>

#include "engine/net/ping.h"

namespace {

// clang-format off
EM_JS(int, FormrunProbeStart, (const char* url), {
    const probes = Module.formrunProbes || (Module.formrunProbes = {next: 1, state: new Map()});
    const id = probes.next++;
    probes.state.set(id, 0);
    fetch(UTF8ToString(url), {mode: 'no-cors', cache: 'no-store'}).then(
        () => { if (probes.state.has(id)) probes.state.set(id, 1); },
        () => { if (probes.state.has(id)) probes.state.set(id, 2); });
    return id;
});
// 0 still waiting, 1 answered, 2 no answer.
EM_JS(int, FormrunProbeState, (int id), { return Module.formrunProbes.state.get(id) || 0; });
EM_JS(void, FormrunProbeForget, (int id), { Module.formrunProbes.state.delete(id); });
// clang-format on

}  // namespace

namespace engine {

Ping::Ping(std::string_view ipv4Address, int probePort)
    : started_(std::chrono::steady_clock::now()) {
    in_addr address{};
    const std::string text(ipv4Address);
    if (::inet_pton(AF_INET, text.c_str(), &address) != 1) {
        End(false);
        return;
    }
    method_ = Method::TcpConnect;
    fd_ = FormrunProbeStart(("http://" + text + ":" + std::to_string(probePort) + "/").c_str());
}

Ping::~Ping() {
    if (fd_ >= 0) FormrunProbeForget(fd_);
}

bool Ping::isDone() {
    if (!done_ && fd_ >= 0)
        if (const int state = FormrunProbeState(fd_)) End(state == 1);
    return done_;
}

void Ping::End(bool answered) {
    done_ = true;
    if (answered) {
        const auto elapsed = std::chrono::steady_clock::now() - started_;
        time_ = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    if (fd_ >= 0) FormrunProbeForget(fd_);
    fd_ = -1;
}

}  // namespace engine
