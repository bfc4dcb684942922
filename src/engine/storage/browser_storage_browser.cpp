#include <emscripten.h>

#include "engine/storage/browser_storage.h"

namespace {

// The page's own function (web/page.js): writes that come while one is running are folded into
// the next.
// clang-format off
EM_JS(void, FormrunPersist, (), {
    if (Module.formrunPersist) Module.formrunPersist();
});

EM_JS(int, FormrunSavesHeld, (), { return Module.formrunSavesHeld === false ? 0 : 1; });
// clang-format on

}  // namespace

namespace engine::BrowserStorage {

void Persist() {
    FormrunPersist();
}

bool HeldByThisPage() {
    return FormrunSavesHeld() != 0;
}

}  // namespace engine::BrowserStorage
