/*
 * Checks and decodes the untyped parts of a request before other code uses them. The plain checks
 * answer yes or no, the decoders return nothing on a broken escape, and JsonBody and FormText also
 * write the 400 answer themselves, so their caller only has to stop. A form goes through
 * FormFields first, and FormText then picks single fields out of the resulting map.
 */
#include "request_fields.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "engine/storage/json_field.h"
#include "http_reply.h"

namespace formrun_services {

std::optional<std::string> RequestFields::PercentDecoded(std::string_view text, bool plusIsSpace) {
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (plusIsSpace && text[i] == '+') {
            out += ' ';
            continue;
        }
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape needs two more characters: "%41" passes, "%4" at the end is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hex(text[i + 1]), lo = hex(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, the letter A. The result can be any byte, so text still
        // needs a UTF-8 check.
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

bool RequestFields::IsPictureName(const std::string& name) {
    // The cast matters here and below: isalnum is undefined for a negative char.
    if (name.empty() || name.size() > 128 || !std::isalnum(static_cast<unsigned char>(name[0])))
        return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
            return false;
    return name.find("..") == std::string::npos;
}

bool RequestFields::IsEventId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

// Looks at the alphabet only, not at length or where "=" stands; empty text passes.
bool RequestFields::IsBase64(const std::string& text) {
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/' && c != '=')
            return false;
    return true;
}

// Compares the digests, so the time taken says nothing about how much of a guess was right.
bool RequestFields::SameSecret(const std::string& a, const std::string& b) {
    // Both digests are 32 bytes whatever the lengths of the inputs, so secrets of different length
    // take the same comparison.
    unsigned char da[EVP_MAX_MD_SIZE], db[EVP_MAX_MD_SIZE];
    unsigned int na = 0, nb = 0;
    EVP_Digest(a.data(), a.size(), da, &na, EVP_sha256(), nullptr);
    EVP_Digest(b.data(), b.size(), db, &nb, EVP_sha256(), nullptr);
    return na == nb && CRYPTO_memcmp(da, db, na) == 0;
}

std::optional<nlohmann::json> RequestFields::JsonBody(const Request& req, Response& res) {
    // Text that doesn't parse becomes null, so the one check below refuses it along with arrays
    // and plain values.
    nlohmann::json body = engine::ParseJsonText(req.body()).value_or(nlohmann::json());
    if (!body.is_object()) {
        HttpReply::Refuse(res, 400, "the body must be a JSON object");
        return std::nullopt;
    }
    return body;
}

std::optional<std::map<std::string, std::string>> RequestFields::FormFields(
    const std::string& body) {
    std::map<std::string, std::string> fields;
    std::string_view rest = body;
    while (!rest.empty()) {
        const std::string_view pair = rest.substr(0, rest.find('&'));
        // Drops the pair and its "&": for "a=1&b=2" that is 4 characters. The last pair has no
        // "&", and min keeps the cut within the text.
        rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        // Decoded only after splitting, so an escaped "&" or "=" stays part of its name or value.
        // Without "=" the whole pair is the name and the value is empty.
        const auto name = PercentDecoded(pair.substr(0, eq), true);
        const auto value =
            PercentDecoded(eq == std::string_view::npos ? "" : pair.substr(eq + 1), true);
        if (!name || !value) return std::nullopt;
        fields.try_emplace(*name, *value);
    }
    return fields;
}

std::optional<std::string> RequestFields::FormText(const std::map<std::string, std::string>& form,
                                                   Response& res, const char* name, std::size_t cap,
                                                   bool required) {
    const auto field = form.find(name);
    if (field == form.end()) {
        // The caller can't tell an absent optional field from an empty one.
        if (!required) return std::string();
        HttpReply::Refuse(res, 400, std::string("the field ") + name + " is missing");
        return std::nullopt;
    }
    const std::string& value = field->second;
    if (value.size() > cap || !HttpReply::IsUtf8(value)) {
        HttpReply::Refuse(res, 400,
                          std::string("the field ") + name + " must be UTF-8 text of at most " +
                              std::to_string(cap) + " bytes");
        return std::nullopt;
    }
    return value;
}

}  // namespace formrun_services
