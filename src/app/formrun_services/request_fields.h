#pragma once
// Checks and readers of what a request carries: names, ids, cipher text, the admin credential,
// JSON bodies, URL-encoded forms and escaped text.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "http_message.h"

namespace formrun_services {

class RequestFields {
public:
    // A picture name: letters, digits, "_", "-" and dots, starting with a letter or digit, so it
    // can only ever name a file directly inside the pictures folder.
    static bool IsPictureName(const std::string& name);
    // 1 to 64 of A-Z a-z 0-9 -.
    static bool IsEventId(const std::string& id);
    static bool IsBase64(const std::string& text);
    // Compares digests, so the time taken says nothing about how much of a guess was right.
    static bool SameSecret(const std::string& a, const std::string& b);
    // The body as a JSON object (bounded in size and depth), or a 400 answer.
    static std::optional<nlohmann::json> JsonBody(const Request& req, Response& res);
    // The fields of a URL-encoded form (the first of each name); nothing when an escape is
    // broken.
    static std::optional<std::map<std::string, std::string>> FormFields(const std::string& body);
    // One text field of a form: present (unless not `required`), at most `cap` bytes, UTF-8;
    // or a 400 answer.
    static std::optional<std::string> FormText(const std::map<std::string, std::string>& form,
                                               Response& res, const char* name, std::size_t cap,
                                               bool required);
    // %XX escapes decoded (and "+" as a space in forms); nothing when an escape is broken.
    static std::optional<std::string> PercentDecoded(std::string_view text, bool plusIsSpace);
};

}  // namespace formrun_services
