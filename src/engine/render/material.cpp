#include "engine/render/material.h"

#include <algorithm>

namespace engine {

Material::Material(Shader shader) : _shader(shader) {
    if (shader == Shader::CutoffWipe) SetFloat("_Cutoff", 1);
}

void Material::SetFloat(std::string_view name, float value) {
    auto it = std::find_if(_floats.begin(), _floats.end(),
                           [&](const auto& p) { return p.first == name; });
    if (it != _floats.end())
        it->second = value;
    else
        _floats.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    auto it = std::find_if(_floats.begin(), _floats.end(),
                           [&](const auto& p) { return p.first == name; });
    return it != _floats.end() ? it->second : 0.0f;
}

bool Material::HasProperty(std::string_view name) const {
    return std::any_of(_floats.begin(), _floats.end(),
                       [&](const auto& p) { return p.first == name; });
}

}  // namespace engine
