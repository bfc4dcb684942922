#pragma once
// The store this build is published on.
#include <string>

#include "engine/storage/json_field.h"

namespace game {

struct PublishedStore {
    std::string storeName;  // store flavour: "google" or "amazon"
    std::string privacyPolicyURL;

    static PublishedStore FromJson(const engine::JsonField& json);
};

}  // namespace game
