/*
 * Produces random ids and token digests as lower-case hex, whole-second timestamps and JSON text.
 * The functions share no state, and both that call OpenSSL throw std::runtime_error when it
 * reports failure.
 */
#include "store_secrets.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace formrun_services {

namespace {

std::string Hex(const unsigned char* data, std::size_t n) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // High half first: the byte 0xAF becomes "af", so n bytes give 2n characters.
    for (std::size_t i = 0; i < n; ++i) {
        out += kHex[data[i] >> 4];
        out += kHex[data[i] & 15];
    }
    return out;
}

}  // namespace

std::string StoreSecrets::RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes");
    return Hex(buffer.data(), bytes);
}

std::string StoreSecrets::TokenHash(const std::string& token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // No salt goes in, so equal tokens give equal text; SHA-256's 32 bytes become 64 characters.
    if (EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("cannot hash");
    return Hex(digest, length);
}

std::int64_t StoreSecrets::Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Compact, on one line; invalid UTF-8 is replaced by U+FFFD, where the default handler would
// throw.
std::string StoreSecrets::Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace formrun_services
