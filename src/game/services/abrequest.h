#pragma once
// A remote picture request as the configuration names it: {"key": variant name, "link": URL}.
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct Abrequest {
    std::string key;
    std::string link;

    // Reads the fields by name; missing or mistyped fields stay empty. Nothing when the text is
    // not a JSON object.
    static std::optional<Abrequest> FromJson(std::string_view text);
};

}  // namespace game
