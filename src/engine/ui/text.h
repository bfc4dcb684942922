#pragma once
// A UI label: text in the game's font laid out in its rectangle by an anchor, wrapped at the
// rectangle's width unless wrapping is off. Sizes are canvas units.
#include <string>

#include "engine/render/text_anchor.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text() = default;
    Text(std::string text, int fontSize, Color color,
         TextAnchor alignment = TextAnchor::MiddleCenter)
        : Graphic(color), _text(std::move(text)), _fontSize(fontSize), _alignment(alignment) {}
    Text(const Text&) = default;

    const std::string& text() const { return _text; }
    void setText(std::string text) { _text = std::move(text); }
    int fontSize() const { return _fontSize; }
    void setFontSize(int size) { _fontSize = size; }
    TextAnchor alignment() const { return _alignment; }
    void setAlignment(TextAnchor a) { _alignment = a; }
    bool bold() const { return _bold; }
    void setBold(bool bold) { _bold = bold; }
    bool wrap() const { return _wrap; }
    void setWrap(bool wrap) { _wrap = wrap; }

    void DrawGraphic(RenderContext& target, const RectFrame& frame, float groupAlpha) override;

private:
    std::string _text;
    int _fontSize = 36;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _bold = false;
    bool _wrap = true;
};

}  // namespace engine
