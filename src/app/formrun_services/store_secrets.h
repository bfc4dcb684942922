#pragma once
// What every store makes the same way: fresh random tokens and ids, the digest kept of a
// token, the time rows are stamped with and values' JSON text.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace formrun_services {

struct StoreSecrets {
    // `bytes` random bytes as hex.
    static std::string RandomHex(std::size_t bytes);
    // Tokens are kept only as their SHA-256, so the database alone signs nobody in.
    static std::string TokenHash(const std::string& token);
    // Seconds since 1970.
    static std::int64_t Now();
    static std::string Dump(const nlohmann::json& value);
};

}  // namespace formrun_services
