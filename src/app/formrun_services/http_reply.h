#pragma once
// How every answer of the server is written: JSON bodies, and for a refused request a status
// with {"error": reason}.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "http_message.h"

namespace formrun_services {

class HttpReply {
public:
    static void Json(Response& res, const nlohmann::json& body, int status = 200);
    static void Refuse(Response& res, int status, std::string_view reason);
    static Response Refusal(int status, std::string_view reason);
    // The token of an "Authorization: Bearer <token>" header.
    static std::optional<std::string> BearerToken(const Request& req);
    // Whether `text` is valid UTF-8 (stored texts must read back as text).
    static bool IsUtf8(std::string_view text);
};

}  // namespace formrun_services
