#include <emscripten.h>
#include <unistd.h>

#include <cstdint>

#include "engine/core/browser_page.h"

namespace {

// clang-format off
EM_ASYNC_JS(double, FormrunAwaitAnimationFrame, (), {
    return await new Promise(resolve => requestAnimationFrame(resolve));
});
// A message to itself runs as soon as the page is free, where a zero time-out would wait 4 ms.
EM_ASYNC_JS(void, FormrunAwaitTurn, (), {
    if (!Module.formrunTurn) {
        const channel = new MessageChannel();
        Module.formrunTurn = {channel: channel, resolve: null};
        channel.port1.onmessage = () => Module.formrunTurn.resolve();
    }
    await new Promise(resolve => {
        Module.formrunTurn.resolve = resolve;
        Module.formrunTurn.channel.port2.postMessage(0);
    });
});
// web/page/page.js keeps these (the first frame's time, and with figures asked for every
// frame's work) in arrays made once, so the frame loop allocates nothing for them.
EM_JS(void, FormrunFrameWorked, (double ms, double heapTop), {
    if (Module.formrunFrameWorked) Module.formrunFrameWorked(ms, heapTop);
});
EM_JS(void, FormrunEnded, (int code), {
    if (Module.formrunEnded) Module.formrunEnded(code);
});
// clang-format on

double frameBegun = 0;

}  // namespace

namespace engine::BrowserPage {

double AwaitAnimationFrame() {
    return FormrunAwaitAnimationFrame() / 1000.0;
}

void AwaitTurn() {
    FormrunAwaitTurn();
}

void FrameBegins() {
    frameBegun = emscripten_get_now();
}

void FrameEnds() {
    // The heap's top (static data, stack and what malloc has taken) only falls when malloc gives
    // memory back: its highest value over a run is the run's peak.
    const auto heapTop = reinterpret_cast<std::uintptr_t>(sbrk(0));
    FormrunFrameWorked(emscripten_get_now() - frameBegun, static_cast<double>(heapTop));
}

void Ended(int code) {
    FormrunEnded(code);
}

}  // namespace engine::BrowserPage
