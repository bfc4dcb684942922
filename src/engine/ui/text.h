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
        : Graphic(color), text_(std::move(text)), fontSize_(fontSize), alignment_(alignment) {}
    Text(const Text&) = default;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    bool bold() const { return bold_; }
    void setBold(bool bold) { bold_ = bold; }
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }

    void DrawGraphic(RenderContext& target, const RectFrame& frame, float groupAlpha) override;

private:
    std::string text_;
    int fontSize_ = 36;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool bold_ = false;
    bool wrap_ = true;
};

}  // namespace engine
