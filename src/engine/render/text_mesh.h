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
          _text(std::move(text)),
          _characterSize(characterSize),
          _color(color) {}
    TextMesh(const TextMesh&) = default;

    const std::string& text() const { return _text; }
    void setText(std::string text) { _text = std::move(text); }
    // Height of the font's em square in world units.
    float characterSize() const { return _characterSize; }
    void setCharacterSize(float size) { _characterSize = size; }
    const Color& color() const { return _color; }
    void setColor(const Color& color) { _color = color; }
    TextAnchor anchor() const { return _anchor; }
    void setAnchor(TextAnchor anchor) { _anchor = anchor; }
    bool bold() const { return _bold; }
    void setBold(bool bold) { _bold = bold; }

    void Draw(RenderContext& target, const Mat4& worldToPixels) override;

private:
    std::string _text;
    float _characterSize = 1;
    Color _color;
    TextAnchor _anchor = TextAnchor::MiddleCenter;
    bool _bold = false;
};

}  // namespace engine
