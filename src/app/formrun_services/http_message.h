#pragma once
// One request as the server's handlers see it, and the answer they give. The body and headers
// were bounded while they were read (see HttpServer).
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace formrun_services {

struct Request {
    boost::beast::http::request<boost::beast::http::string_body> message;
    std::string path;                  // percent-decoded, without the query
    std::string address;               // the peer's address, as text
    std::vector<std::string> matches;  // what the endpoint's pattern captured, whole match first

    boost::beast::http::verb method() const { return message.method(); }
    const std::string& body() const { return message.body(); }
    // A header's value, empty when absent.
    std::string Header(std::string_view name) const;
};

struct Response {
    int status = 200;
    std::string contentType = "application/json";
    // Shared, so one picture in memory serves every connection that asked for it.
    std::shared_ptr<const std::string> body = std::make_shared<const std::string>();
    std::vector<std::pair<std::string, std::string>> headers;
};

// Called once with the answer to a request, from any thread.
using Respond = std::function<void(Response)>;

}  // namespace formrun_services
