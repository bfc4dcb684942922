#pragma once
// The configuration values the server hands out, as written in its values file:
//
//   {"version": 1,
//    "environments": [
//      {"name": "production", "id": "<environment id>",
//       "stores": {"google": {"google_eventname": "spring", ...}, "amazon": {...}}}]}
//
// Each store flavour has its own map of keys to JSON values.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace formrun_services {

struct EnvironmentValues {
    std::string name;
    std::string id;
    std::map<std::string, nlohmann::json> stores;  // store flavour -> object of values
};

class ValuesFile {
public:
    // Parses and checks a values document; throws std::runtime_error saying what is wrong
    // (never quoting the document).
    static std::vector<EnvironmentValues> Parse(const std::string& text);
    static std::vector<EnvironmentValues> Read(const std::filesystem::path& file);

    // Names of environments, ids and store flavours: 1 to 64 of [A-Za-z0-9_.-].
    static bool IsName(const std::string& text);
};

}  // namespace formrun_services
