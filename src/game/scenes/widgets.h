#pragma once
// The building blocks every screen of the game is made of: placed rectangles, filled shapes,
// labels, buttons, bars, toggles, sliders and framed dialogs, in the game's night-blue look with
// the sun's gold as the accent. All sizes are canvas units of a 1920 x 1080 reference canvas.
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/text_anchor.h"
#include "engine/ui/image.h"

namespace engine {
class Button;
class Canvas;
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game::widgets {

// The reference canvas every screen is laid out on, scaled to keep its height: wider screens
// show more room at the sides.
inline constexpr engine::Vec2 kReference{1920, 1080};

// The smallest a control is made, both ways: 116 units of the 1080-high canvas are 7 mm on a
// 6.1-inch phone held sideways, where a finger still hits what it aims at.
inline constexpr float kTouch = 120;

// The palette.
inline const engine::Color kBackdrop = engine::Color::Hex(0x0b1120, 0.6f);
inline const engine::Color kPanel = engine::Color::Hex(0x1f2a44);
inline const engine::Color kPanelEdge = engine::Color::Hex(0x3b6ea5);
inline const engine::Color kWell = engine::Color::Hex(0x111a2e);
inline const engine::Color kGold = engine::Color::Hex(0xffc857);
inline const engine::Color kCoin = engine::Color::Hex(0xf5d547);
inline const engine::Color kWhite = engine::Color::Hex(0xffffff);
inline const engine::Color kSoftWhite = engine::Color::Hex(0xd7e3f4);
// Dark enough for white captions (5:1).
inline const engine::Color kGo = engine::Color::Hex(0x2e7d32);
inline const engine::Color kBack = engine::Color::Hex(0x4a5a80);
inline const engine::Color kWarning = engine::Color::Hex(0xff8a65);
inline const engine::Color kClear = engine::Color(0, 0, 0, 0);
// The cube's own two colours, wherever a screen draws the character.
inline const engine::Color kCubeGreen = engine::Color::Hex(0x7bd64a);
inline const engine::Color kCubeCyan = engine::Color::Hex(0x36c6e0);

// A root canvas on the reference resolution, drawn above canvases of lower `order`.
engine::Canvas& MakeCanvas(const char* name, int order);
// The same canvas as a child of `parent` (an object that is not itself under a canvas), so it
// lives and goes with that object.
engine::Canvas& MakeCanvasUnder(engine::GameObject& parent, const char* name, int order);

// The keyboard's focus mark: a white outline of even thickness around whatever rectangle it is
// given, hidden until then, on a canvas of its own above the scene's dialogs.
engine::RectTransform& BuildFocusMark();

// A rectangle placed by its pivot at `at` from the anchor point (both the same fraction).
engine::RectTransform& Rect(engine::GameObject& parent, const char* name, engine::Vec2 anchor,
                            engine::Vec2 at, engine::Vec2 size);
// A rectangle centred `centre.x` from the middle of its parent and `centre.y` below its top.
engine::RectTransform& At(engine::GameObject& parent, const char* name, engine::Vec2 centre,
                          engine::Vec2 size);
// A rectangle centred `y` below the top edge of its parent.
engine::RectTransform& Row(engine::GameObject& parent, const char* name, float y,
                           engine::Vec2 size);
// A rectangle filling its parent, inset by `inset` on every side.
engine::RectTransform& Stretched(engine::GameObject& parent, const char* name, float inset = 0);

// A shape that takes the pointer (it blocks what lies below it).
engine::Image& Fill(engine::RectTransform& rt, engine::Color color,
                    engine::ShapeKind shape = engine::ShapeKind::Rectangle);
// A shape the pointer passes through.
engine::Image& Decoration(engine::RectTransform& rt, engine::Color color,
                          engine::ShapeKind shape = engine::ShapeKind::Rectangle);
// A label the pointer passes through.
engine::Text& Label(engine::RectTransform& rt, std::string text, int size, engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    bool bold = false);

// A coloured button with a bold caption.
engine::Button& MakeButton(engine::RectTransform& rt, std::string text, engine::Color color,
                           int fontSize = 46);

struct Bar {
    engine::GameObject* object;
    engine::Image* fill;
};
// A bar with a horizontal fill inset in a dark well.
Bar ProgressBar(engine::RectTransform& rt, engine::Color fillColor, float inset);

// The percentage over a progress bar, on a dark plate in its middle: white stays readable over
// the gold fill as over the empty well.
engine::Text& BarLabel(engine::RectTransform& bar, int fontSize);

// A box with a check mark and its label; the whole row takes the touch.
engine::Toggle& MakeToggle(engine::RectTransform& row, std::string text);
// A labelled 0..1 slider row `y` below the top of `panel`: label on the left, a track with a
// gold fill and a round handle.
engine::Slider& MakeSlider(engine::GameObject& panel, const char* name, float y, std::string text);

// Switches a dialog's canvas off until it is opened, and has it report itself under `name` when
// it opens and closes.
void HideDialog(engine::GameObject& canvas, const char* name);

// A framed panel centred on the canvas, over a backdrop that dims what lies below and takes
// every touch meant for it.
engine::RectTransform& Dialog(engine::GameObject& canvas, const char* name, engine::Vec2 size);
// The gold headline at the top of a dialog panel.
engine::Text& Title(engine::RectTransform& panel, std::string text);

}  // namespace game::widgets
