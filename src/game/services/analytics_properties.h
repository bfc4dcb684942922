#pragma once
// The properties of a game event: keys with a text, a whole number or a flag, in the order they
// were added (the order they are sent in).
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

using AnalyticsValue = std::variant<std::string, std::int64_t, bool>;
using AnalyticsProperties = std::vector<std::pair<std::string, AnalyticsValue>>;

// The value's text form: numbers in decimal, flags as "True" or "False", text as it is.
std::string AnalyticsText(const AnalyticsValue& value);

}  // namespace game
