#include <emscripten.h>

#include "engine/core/browser_page.h"

namespace {

// The page hears where each frame's work ends and the next begins (web/page/page.js: the first
// frame's time, and the work of each frame when figures are asked for).
// clang-format off
EM_ASYNC_JS(double, FormrunAwaitAnimationFrame, (), {
    if (Module.formrunFrameDone) Module.formrunFrameDone();
    const time = await new Promise(resolve => requestAnimationFrame(resolve));
    if (Module.formrunFrameBegins) Module.formrunFrameBegins();
    return time;
});
// A message to itself runs as soon as the page is free, where a zero time-out would wait 4 ms.
EM_ASYNC_JS(void, FormrunAwaitTurn, (), {
    if (Module.formrunFrameDone) Module.formrunFrameDone();
    if (!Module.formrunTurn) {
        const channel = new MessageChannel();
        Module.formrunTurn = {channel: channel, resolve: null};
        channel.port1.onmessage = () => Module.formrunTurn.resolve();
    }
    await new Promise(resolve => {
        Module.formrunTurn.resolve = resolve;
        Module.formrunTurn.channel.port2.postMessage(0);
    });
    if (Module.formrunFrameBegins) Module.formrunFrameBegins();
});
EM_JS(void, FormrunEnded, (int code), {
    if (Module.formrunEnded) Module.formrunEnded(code);
});
// clang-format on

}  // namespace

namespace engine::BrowserPage {

double AwaitAnimationFrame() {
    return FormrunAwaitAnimationFrame() / 1000.0;
}

void AwaitTurn() {
    FormrunAwaitTurn();
}

void Ended(int code) {
    FormrunEnded(code);
}

}  // namespace engine::BrowserPage
