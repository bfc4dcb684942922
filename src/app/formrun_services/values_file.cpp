/*
 * Turns the text of a values file into a list of environments, or throws at the first thing wrong.
 * Read loads the whole file and passes it to Parse, which checks each level's shape before going
 * into it and names the failing place in its message. Nothing is returned from a document that is
 * only partly good.
 */
#include "values_file.h"
#include "engine/storage/json_field.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace formrun_services {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

}  // namespace

// Compares against explicit ranges, so the locale has no say and bytes outside ASCII are refused.
bool ValuesFile::IsName(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    for (const char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '.' || c == '-'))
            return false;
    return true;
}

std::vector<EnvironmentValues> ValuesFile::Parse(const std::string& text) {
    std::string why;
    const std::optional<nlohmann::json> parsed = engine::ParseJsonText(text, {}, &why);
    if (!parsed) Fail(why);
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) Fail("expected an object");
    // contains comes first in these checks because operator[] on a const object must not be given
    // a missing key.
    if (!doc.contains("version") || doc["version"] != 1) Fail("version: expected 1");
    if (!doc.contains("environments") || !doc["environments"].is_array())
        Fail("environments: expected a list");
    std::vector<EnvironmentValues> out;
    // Names and ids are tracked apart: one environment's name may equal another's id, but neither
    // may repeat among its own kind.
    std::set<std::string> names, ids;
    for (std::size_t i = 0; i < doc["environments"].size(); ++i) {
        const nlohmann::json& e = doc["environments"][i];
        const std::string where = "environments[" + std::to_string(i) + "]";
        if (!e.is_object()) Fail(where + ": expected an object");
        EnvironmentValues env;
        for (const char* field : {"name", "id"}) {
            // The order matters: IsName takes a string, and converting another JSON type to one
            // would throw the library's error instead of this message.
            if (!e.contains(field) || !e[field].is_string() || !IsName(e[field]))
                Fail(where + "." + field + ": expected 1 to 64 of A-Z a-z 0-9 _ . -");
        }
        env.name = e["name"];
        env.id = e["id"];
        if (!names.insert(env.name).second) Fail(where + ".name: used twice");
        if (!ids.insert(env.id).second) Fail(where + ".id: used twice");
        if (!e.contains("stores") || !e["stores"].is_object())
            Fail(where + ".stores: expected an object");
        // An empty "stores" object passes and leaves the environment without stores.
        for (const auto& [store, values] : e["stores"].items()) {
            if (!IsName(store))
                Fail(where + ".stores: a store name is not 1 to 64 of A-Z a-z 0-9 _ . -");
            if (!values.is_object()) Fail(where + ".stores." + store + ": expected an object");
            env.stores[store] = values;
        }
        out.push_back(std::move(env));
    }
    return out;
}

std::vector<EnvironmentValues> ValuesFile::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail("cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

}  // namespace formrun_services
