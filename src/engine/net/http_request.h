#pragma once
// One HTTP request as the game hands it to HttpClient: what to send, and the limits that keep a
// slow, silent or oversized answer from holding anything up.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Put };

struct HttpRequest {
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static constexpr double kDefaultTimeout = 10;        // seconds for the whole exchange
    static constexpr double kDefaultConnectTimeout = 5;  // seconds to open the connection
    static constexpr std::size_t kDefaultMaxBody = 1 << 20;

    HttpMethod method = HttpMethod::Get;
    std::string url;  // http:// or https:// only; https is always verified
    Fields headers;   // name, value
    std::string body;
    std::string contentType;  // sent as Content-Type when the body is not empty
    double timeoutSeconds = kDefaultTimeout;
    double connectTimeoutSeconds = kDefaultConnectTimeout;
    std::size_t maxBodyBytes = kDefaultMaxBody;  // a longer answer fails as BodyTooLarge

    static HttpRequest Get(std::string url);
    // A POST of `body` as `contentType`.
    static HttpRequest Post(std::string url, std::string body, std::string contentType);
    // An HTML form POST: the fields URL-encoded in the order given.
    static HttpRequest PostForm(std::string url, const Fields& fields);

    // "a=1&b=x%20y": names and values percent-encoded, in order.
    static std::string EncodeForm(const Fields& fields);
};

}  // namespace engine
