#include "cross_origin.h"

#include <algorithm>

#include "http_reply.h"

namespace formrun_services {

namespace {

// The answer depends on the Origin header: a cache must keep one copy per origin.
void VaryByOrigin(Response& res) {
    res.headers.emplace_back("Vary", "Origin");
}

}  // namespace

bool CrossOrigin::Allowed(const std::string& origin) const {
    return std::find(allowed_.begin(), allowed_.end(), origin) != allowed_.end();
}

std::optional<Response> CrossOrigin::Answer(const Request& req) const {
    const std::string origin = req.Header("Origin");
    const bool preflight = req.method() == boost::beast::http::verb::options;
    if (origin.empty()) return std::nullopt;
    if (!Allowed(origin)) {
        Response res = HttpReply::Refusal(403, "pages of this origin may not call the services");
        VaryByOrigin(res);
        return res;
    }
    if (!preflight) return std::nullopt;
    Response res;
    res.status = 204;
    Admit(req, res);
    // Everything the game sends: JSON and form bodies, its sign-in and the analytics' tag.
    res.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST, PUT");
    res.headers.emplace_back("Access-Control-Allow-Headers",
                             "Content-Type, Authorization, mainorigin");
    res.headers.emplace_back("Access-Control-Max-Age", "600");
    return res;
}

void CrossOrigin::Admit(const Request& req, Response& res) const {
    const std::string origin = req.Header("Origin");
    if (origin.empty() || !Allowed(origin)) return;
    res.headers.emplace_back("Access-Control-Allow-Origin", origin);
    VaryByOrigin(res);
}

}  // namespace formrun_services
