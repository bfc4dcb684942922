#pragma once
// One event as the makers' collection endpoint receives it, before encryption:
//   {"eventName":"<name>","custom_params":{"<key>":"<value text>",...}}
// members in this order, the properties in the order given, every value as a JSON text.
#include <string>

#include "game/services/analytics_properties.h"

namespace game {

struct AnalyticsRequest {
    std::string eventName;
    AnalyticsProperties custom_params;

    // The document: compact JSON, valid whatever the names and values hold (quotes and control
    // characters are escaped; apostrophes and backslashes are left out, as the endpoint has
    // always received them).
    std::string ToJson() const;
};

}  // namespace game
