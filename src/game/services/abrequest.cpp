/*
 * Turns JSON text into a picture request, taking each field on its own so that a bad one does not
 * cost the other.
 */
#include "game/services/abrequest.h"
#include "engine/storage/json_field.h"

#include <nlohmann/json.hpp>

namespace game {

std::optional<Abrequest> Abrequest::FromJson(std::string_view text) {
    // Unparsable text becomes a null value, which the object test below turns away.
    const nlohmann::json doc = engine::ParseJsonText(text).value_or(nlohmann::json());
    if (!doc.is_object()) return std::nullopt;
    Abrequest r;
    if (const auto key = doc.find("key"); key != doc.end() && key->is_string()) r.key = *key;
    if (const auto link = doc.find("link"); link != doc.end() && link->is_string()) r.link = *link;
    return r;
}

}  // namespace game
