#include "cross_origin.h"

#include <algorithm>

namespace formrun_services {

void AllowCrossOrigin(httplib::Server& http, std::vector<std::string> origins) {
    http.set_pre_routing_handler([origins = std::move(origins)](const httplib::Request& req,
                                                                httplib::Response& res) {
        if (!req.has_header("Origin")) return httplib::Server::HandlerResponse::Unhandled;
        const std::string origin = req.get_header_value("Origin");
        res.set_header("Vary", "Origin");
        if (std::find(origins.begin(), origins.end(), origin) == origins.end()) {
            res.status = 403;
            res.set_content(R"({"error":"this origin may not call the services"})",
                            "application/json");
            return httplib::Server::HandlerResponse::Handled;
        }
        res.set_header("Access-Control-Allow-Origin", origin);
        if (req.method != "OPTIONS") return httplib::Server::HandlerResponse::Unhandled;
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT");
        res.set_header("Access-Control-Allow-Headers", "Content-Type, Authorization, mainorigin");
        res.set_header("Access-Control-Max-Age", "600");
        return httplib::Server::HandlerResponse::Handled;
    });
}

}  // namespace formrun_services
