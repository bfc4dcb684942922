#pragma once
// What a UI image is drawn with beyond its colour: a shader and the named float properties it
// reads. Shaders are drawn in software, so an offscreen frame (a screenshot) shows exactly what
// the window shows.
//
// The cut-off wipe reads "_Cutoff" (0..1): it draws only the parts of the rectangle whose mask
// value is at least the cut-off. The mask is 0 down the middle and rises to 1 at the left and
// right edges, so at 1 nothing is drawn, lowering the cut-off closes the rectangle from both
// sides towards the middle, and at 0 it is covered whole.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Material {
public:
    enum class Shader { Default, CutoffWipe };

    // A cut-off wipe starts open ("_Cutoff" 1).
    explicit Material(Shader shader = Shader::Default);

    Shader shader() const { return shader_; }
    void SetFloat(std::string_view name, float value);
    // The property's value, 0 when it was never set.
    float GetFloat(std::string_view name) const;

private:
    Shader shader_;
    // A material has a handful of properties: a flat list is the quickest to search.
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
