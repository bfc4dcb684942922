/*
 * Copies a header's value out of the parsed message, matching the name without regard to case.
 */
#include "http_message.h"

namespace formrun_services {

std::string Request::Header(std::string_view name) const {
    const auto it = message.find(boost::beast::string_view(name.data(), name.size()));
    return it == message.end() ? std::string() : std::string(it->value());
}

}  // namespace formrun_services
