#pragma once
// Text drawn in world space (the attempt counter in a level). The anchor point of the text block
// sits at the object's origin; the object's world transform moves, turns, scales and mirrors it.
#include <string>

#include "engine/render/drawable.h"
#include "engine/render/text_anchor.h"

namespace engine {

class TextMesh : public Drawable {
public:
    TextMesh() : Drawable(Pass::Text) {}
    TextMesh(std::string text, float characterSize, Color color, int sortingOrder = 0)
        : Drawable(Pass::Text, sortingOrder),
          text_(std::move(text)),
          characterSize_(characterSize),
          color_(color) {}
    TextMesh(const TextMesh&) = default;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // Height of the font's em square in world units.
    float characterSize() const { return characterSize_; }
    void setCharacterSize(float size) { characterSize_ = size; }
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor anchor) { anchor_ = anchor; }
    bool bold() const { return bold_; }
    void setBold(bool bold) { bold_ = bold; }

    void Draw(RenderContext& target, const Mat4& worldToPixels) override;

private:
    std::string text_;
    float characterSize_ = 1;
    Color color_;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    bool bold_ = false;
};

}  // namespace engine
