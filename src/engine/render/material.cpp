/*
 * Keeps float properties in a flat list searched by name; setting a name again overwrites its
 * entry, so a name occurs once at most.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace engine {

Material::Material(Shader shader) : shader_(shader) {
    if (shader == Shader::CutoffWipe) SetFloat("_Cutoff", 1);
}

void Material::SetFloat(std::string_view name, float value) {
    auto it = std::find_if(floats_.begin(), floats_.end(),
                           [&](const auto& p) { return p.first == name; });
    if (it != floats_.end())
        it->second = value;
    else
        floats_.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    auto it = std::find_if(floats_.begin(), floats_.end(),
                           [&](const auto& p) { return p.first == name; });
    // A property stored as 0 and one that was not set read the same.
    return it != floats_.end() ? it->second : 0.0f;
}

}  // namespace engine
