/*
 * Builds JSON answers and checks text that came with a request. Refusal goes through Refuse, which
 * goes through Json, so errors and ordinary results are serialised in one place.
 */
#include "http_reply.h"

namespace formrun_services {

void HttpReply::Json(Response& res, const nlohmann::json& body, int status) {
    res.status = status;
    res.contentType = "application/json";
    // Written without indentation; malformed UTF-8 in a value is replaced, so writing an answer
    // does not throw over it.
    res.body = std::make_shared<const std::string>(
        body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void HttpReply::Refuse(Response& res, int status, std::string_view reason) {
    Json(res, {{"error", std::string(reason)}}, status);
}

Response HttpReply::Refusal(int status, std::string_view reason) {
    Response res;
    Refuse(res, status, reason);
    return res;
}

std::optional<std::string> HttpReply::BearerToken(const Request& req) {
    static constexpr std::string_view kScheme = "Bearer ";
    const std::string header = req.Header("Authorization");
    // The scheme is matched with its exact case and one space. "Bearer abc" gives "abc", while
    // "Bearer " with nothing after it gives no token.
    if (header.size() <= kScheme.size() || header.compare(0, kScheme.size(), kScheme) != 0)
        return std::nullopt;
    return header.substr(kScheme.size());
}

bool HttpReply::IsUtf8(std::string_view text) {
    try {
        // The JSON writer checks every sequence; it throws on the first malformed one.
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

}  // namespace formrun_services
