#pragma once
// Which web pages may call the server. The browser version of the game runs on an origin of its
// own (http://localhost:8080, say) and its fetches carry that origin: a request from an allowed
// origin is answered with the headers that let the page read the answer, and its preflight
// (OPTIONS) is answered here; a request from any other origin is refused with 403 and no
// cross-origin headers. Requests with no origin (the desktop game, tools) pass as before.
#include <optional>
#include <string>
#include <vector>

#include "http_message.h"

namespace formrun_services {

class CrossOrigin {
public:
    explicit CrossOrigin(std::vector<std::string> allowed) : allowed_(std::move(allowed)) {}

    // The whole answer when the rule gives it (a preflight, or a refused origin); nothing when
    // the request goes on to its endpoint.
    std::optional<Response> Answer(const Request& req) const;
    // Adds to an endpoint's answer what an allowed page needs to read it.
    void Admit(const Request& req, Response& res) const;

private:
    bool Allowed(const std::string& origin) const;

    std::vector<std::string> allowed_;
};

}  // namespace formrun_services
