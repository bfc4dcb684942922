#include <emscripten.h>

#include "engine/storage/browser_storage.h"

namespace {

// The page's own function (web/page.js): writes that come while one is running are folded into
// the next.
EM_JS(void, FormrunPersist, (), {
    if (Module.formrunPersist) Module.formrunPersist();
});

}  // namespace

namespace engine::BrowserStorage {

void Persist() { FormrunPersist(); }

}  // namespace engine::BrowserStorage
