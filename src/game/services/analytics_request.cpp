/*
 * Writes an event as compact JSON, turning each value into text and stripping names, keys and
 * values alike.
 */
#include "game/services/analytics_request.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game {

namespace {

std::string WithoutQuotesOfOldTimes(std::string text) {
    std::erase(text, '\'');
    std::erase(text, '\\');
    return text;
}

}  // namespace

std::string AnalyticsText(const AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    return std::to_string(std::get<std::int64_t>(value));
}

std::string AnalyticsRequest::ToJson() const {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Keys that become equal once stripped share one member, and the later value wins.
    for (const auto& [key, value] : custom_params)
        params[WithoutQuotesOfOldTimes(key)] = WithoutQuotesOfOldTimes(AnalyticsText(value));
    const nlohmann::ordered_json doc = {{"eventName", WithoutQuotesOfOldTimes(eventName)},
                                        {"custom_params", params}};
    // Bytes that aren't valid UTF-8 are replaced; by default dump would throw on them.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace game
