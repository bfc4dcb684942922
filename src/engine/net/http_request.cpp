/*
 * Fills in HttpRequest values for the common kinds of call and percent-encodes form fields.
 * PostForm passes its fields through EncodeForm and hands the text to Post as an ordinary body;
 * what a factory does not set keeps the struct's defaults, limits included.
 */
#include "engine/net/http_request.h"

#include <cstdio>

namespace engine {

namespace {

// RFC 3986 unreserved characters stay, everything else is %XX (what HTML forms accept).
void AppendEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The byte is unsigned so that the shift gives an index from 0 to 15: 0xC3 becomes %C3, while
    // a negative char would index outside the table.
    for (const unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

}  // namespace

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

HttpRequest HttpRequest::PostForm(std::string url, const Fields& fields) {
    return Post(std::move(url), EncodeForm(fields), "application/x-www-form-urlencoded");
}

std::string HttpRequest::EncodeForm(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each pair writes at least an equals sign, so only the first one finds the output empty.
        if (!out.empty()) out += '&';
        AppendEncoded(out, name);
        out += '=';
        AppendEncoded(out, value);
    }
    return out;
}

}  // namespace engine
