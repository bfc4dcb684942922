/*
 * Reads which store the build targets, accepting just the two exact lower-case names and reporting
 * any other text against the storeName field.
 */
#include "game/save/published_store.h"

namespace game {

PublishedStore PublishedStore::FromJson(const engine::JsonField& json) {
    PublishedStore s;
    const engine::JsonField name = json["storeName"];
    s.storeName = name.Text();
    if (s.storeName != "google" && s.storeName != "amazon")
        name.Fail("expected \"google\" or \"amazon\", found \"" + s.storeName + "\"");
    s.privacyPolicyURL = json["privacyPolicyURL"].Text();
    return s;
}

}  // namespace game
