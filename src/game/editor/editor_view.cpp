/*
 * Turns the session into child objects of the view: one subtree for the level, one for the grid
 * and one for the start marker. Every frame LateUpdate copies the session's view to the camera,
 * compares the session with the values last drawn, and rebuilds the level or grid subtree from
 * nothing when they differ. Sizes and selection are asked of a LevelEditor, so what is drawn
 * matches what a tap hits. Awake has to run first, because the grid and marker code use the
 * objects it creates without checking them.
 */
#include "game/editor/editor_view.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/editor/level_editor.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::SpriteRenderer;
using engine::Vec2;

// Where a standing character's feet and head are on ground laid as the shipped levels lay it.
constexpr float kGroundTop = -5;
// In world units, so the band drawn for a standing character runs from -5 to -4.
constexpr float kCharacterHeight = 1;
// How far before the start the character runs in from (beyond the left edge of a 16:9 view).
constexpr float kRunIn = 20;
// Lines the grid draws at most (more when zoomed far out would be noise).
constexpr int kMaxGridLines = 240;

const Color kGold = Color::Hex(0xffc857);

Color LookOf(const DocumentEntry& e) {
    static const std::map<std::string, Color, std::less<>> colours = {
        {"block", Color::Hex(0x5b7fb8)},
        {"platform", Color::Hex(0x7fa3d9)},
        {"terrain", Color::Hex(0x2f4468)},
        {"extra_terrain", Color::Hex(0x3c5a8a)},
        {"spike", Color::Hex(0xeef2f8)},
        {"portal", Color::Hex(0xb06cf0, 0.8f)},
        {"form_portal", Color::Hex(0x58d68d, 0.8f)},
        {"speed_portal", Color::Hex(0xf39c4a, 0.8f)},
        {"jump_ring", Color::Hex(0xf7dc4f)},
        {"high_jump_pad", Color::Hex(0xff6fb5)},
        {"coin_list", Color::Hex(0xf5d547)},
        {"end_checkpoint", Color::Hex(0x7bd64a, 0.45f)},
        {"turn_off", Color::Hex(0x9aa7bd, 0.25f)},
        {"sparkles", Color(1, 1, 1, 0.35f)},
        {"attempt_text", Color(1, 1, 1, 0.8f)},
    };
    // A colour given by the entry itself wins over its prefab's. It needs at least three elements;
    // one that is not a number counts as 1.
    const auto colour = e.value.find("color");
    if (colour != e.value.end() && colour->is_array() && colour->size() >= 3) {
        const auto c = [&](std::size_t i, float d) {
            return i < colour->size() && (*colour)[i].is_number() ? (*colour)[i].get<float>() : d;
        };
        // Alpha is held at 0.25 or more, so an entry that is invisible in play can still be seen
        // and picked here: [1, 0, 0, 0] is drawn as red at 0.25.
        return {c(0, 1), c(1, 1), c(2, 1), std::max(c(3, 1), 0.25f)};
    }
    // An unknown prefab, or an entry with no prefab name, still gets a faint white shape.
    const auto it = colours.find(e.prefab());
    return it == colours.end() ? Color(1, 1, 1, 0.3f) : it->second;
}

// The kind a portal is, short enough to read on it.
std::string KindText(const DocumentEntry& e) {
    // The first of these fields that holds a string decides the text, even when the entry has
    // several.
    for (const char* field : {"tag", "form", "speed"}) {
        const auto it = e.value.find(field);
        if (it == e.value.end() || !it->is_string()) continue;
        std::string text = it->get<std::string>();
        // The search is case sensitive, so "Activation" does not match inside "Deactivation". A
        // text ending in "Deactivation" gets " off" in its place, the other suffixes are just cut,
        // and a text that is nothing but a suffix is kept whole.
        for (const char* suffix : {"Activation", "Deactivation", "Portal"})
            if (const auto at = text.find(suffix); at != std::string::npos && at > 0)
                text = text.substr(0, at) + (std::string(suffix) == "Deactivation" ? " off" : "");
        return text;
    }
    return {};
}

// Anything added under the piece turns and moves with it, which is how the spikes of a row and the
// portal names follow their entry.
GameObject& Piece(GameObject& parent, Vec2 at, float rotation = 0) {
    GameObject& o = parent.CreateChild("Piece");
    o.transform().setLocalPosition({at, 0});
    o.transform().setLocalEulerAngles({0, 0, rotation});
    return o;
}

void Shape(GameObject& parent, Vec2 at, ShapeKind shape, Vec2 size, Color colour, int order) {
    Piece(parent, at).AddComponent<SpriteRenderer>(shape, size, colour, order);
}

void Label(GameObject& parent, Vec2 at, std::string text, float size, Color colour) {
    Piece(parent, at).AddComponent<engine::TextMesh>(std::move(text), size, colour, 20);
}

void DrawEntry(GameObject& root, const DocumentEntry& e, const LevelEditor& editor) {
    const std::string prefab = e.prefab();
    const Color colour = LookOf(e);
    // The frame is 0.3 larger than the box, leaving 0.15 of gold on each side. It hangs on the
    // root and not on the turned piece, so it stays upright like the box BoxOf gives. The box can
    // be read unchecked because the pick was made from an entry, or a coin index, that exists.
    auto frame = [&](const EditorPick& pick) {
        if (!editor.Selected(pick)) return;
        const auto box = editor.BoxOf(pick);
        Shape(root, box->centre, ShapeKind::Rectangle, box->size + Vec2(0.3f), kGold, 5);
    };
    // Coins hold level coordinates of their own, so they are drawn on the root without the entry's
    // position. Their labels count from 1, the picks from 0.
    if (prefab == "coin_list") {
        const std::vector<Vec2> coins = e.coins();
        for (int i = 0; i < static_cast<int>(coins.size()); ++i) {
            frame({e.id, i});
            Shape(root, coins[static_cast<std::size_t>(i)], ShapeKind::Circle, {0.8f, 0.8f}, colour,
                  10);
            Label(root, coins[static_cast<std::size_t>(i)], std::to_string(i + 1), 0.5f,
                  Color::Hex(0x3a2a00));
        }
        return;
    }
    frame({e.id, -1});
    const auto box = editor.BoxOf({e.id, -1});
    GameObject& o = Piece(root, e.position(), e.rotation());
    if (prefab == "spike") {
        // The box covers the whole row, so its width is divided back to one spike. With a count of
        // 3 and a box 3 wide, w is 1 and the spikes stand at -1, 0 and 1 around the entry's
        // position.
        const int count = e.value.value("count", 1);
        const float w = box->size.x / static_cast<float>(count);
        for (int i = 0; i < count; ++i)
            Shape(o, {(static_cast<float>(i) - (count - 1) * 0.5f) * w, 0}, ShapeKind::Triangle,
                  {w, box->size.y}, colour, 10);
    } else if (prefab == "jump_ring" || prefab == "sparkles" ||
               e.value.value("shape", std::string()) == "circle") {
        o.AddComponent<SpriteRenderer>(ShapeKind::Circle, box->size, colour, 10);
    } else if (e.value.value("shape", std::string()) == "triangle") {
        o.AddComponent<SpriteRenderer>(ShapeKind::Triangle, box->size, colour, 10);
    } else if (prefab == "attempt_text") {
        o.AddComponent<engine::TextMesh>(e.value.value("text", std::string("Attempt 1")),
                                         e.value.value("characterSize", 1.2f), colour, 10);
    } else {
        o.AddComponent<SpriteRenderer>(ShapeKind::Rectangle, box->size, colour,
                                       prefab == "terrain" || prefab == "extra_terrain" ? 8 : 10);
    }
    if (const std::string kind = KindText(e); !kind.empty())
        Label(o, {0, 0}, kind, 0.45f, Color::Hex(0x0b1120));
}

}  // namespace

// The grid object starts empty so that DrawGrid can destroy the old one without a check. The
// marker's parts are placed around its own origin, so moving that one object moves the whole flag.
void EditorView::Awake() {
    _gridDrawing = &gameObject().CreateChild("Grid");
    _marker = &gameObject().CreateChild("Start Marker");
    Shape(*_marker, {0, 0.9f}, ShapeKind::Rectangle, {0.12f, 2.8f}, kGold, 30);
    Shape(*_marker, {0.45f, 2}, ShapeKind::Triangle, {0.6f, 0.9f}, kGold, 30);
    GameObject& text = Piece(*_marker, {0.3f, 3});
    _markerText = &text.AddComponent<engine::TextMesh>("", 0.5f, kGold, 30);
    _markerText->setAnchor(engine::TextAnchor::LowerLeft);
}

void EditorView::LateUpdate() {
    EditorSession& s = EditorSession::Current();
    engine::Camera* camera = _camera.get();
    // The camera is held by a Ref that may be empty; nothing is drawn then, and DrawGrid relies on
    // this check.
    if (!camera) return;
    camera->transform().setPosition({s.viewCentre, -10});
    camera->setOrthographicSize(s.viewHalfHeight);
    // _drawnRevision starts at -1 while a document counts from 0, so the first frame draws the
    // level.
    if (s.document.revision != _drawnRevision || s.selection != _drawnSelection) DrawLevel();
    if (s.viewCentre != _drawnCentre || s.viewHalfHeight != _drawnHalfHeight ||
        camera->aspect() != _drawnAspect)
        DrawGrid();
    DrawMarker();
}

void EditorView::DrawLevel() {
    EditorSession& s = EditorSession::Current();
    if (_levelDrawing) engine::Destroy(*_levelDrawing);
    _levelDrawing = &gameObject().CreateChild("Level Drawing");
    // Made only to answer Selected and BoxOf; drawing changes nothing in the session.
    const LevelEditor editor(s);
    for (const DocumentEntry& e : s.document.entries) DrawEntry(*_levelDrawing, e, editor);
    _drawnRevision = s.document.revision;
    _drawnSelection = s.selection;
}

void EditorView::DrawGrid() {
    const EditorSession& s = EditorSession::Current();
    engine::Camera& camera = *_camera.get();
    _drawnCentre = s.viewCentre;
    _drawnHalfHeight = s.viewHalfHeight;
    _drawnAspect = camera.aspect();
    engine::Destroy(*_gridDrawing);
    _gridDrawing = &gameObject().CreateChild("Grid");
    // The view's half width follows from the aspect: a half height of 8 at 16:9 gives about 14.2.
    const Vec2 half(s.viewHalfHeight * camera.aspect(), s.viewHalfHeight);
    // Width plus height in units is about how many lines a one-unit grid needs. At 16:9 that
    // passes kMaxGridLines once the half height is over about 43, and the spacing becomes 5.
    const Vec2 lo = s.viewCentre - half, hi = s.viewCentre + half;
    // A line a unit, every fifth brighter; farther out, only every fifth.
    const float every = (hi.x - lo.x) + (hi.y - lo.y) > kMaxGridLines ? 5.0f : 1.0f;
    // A fixed share of the view's height (1/800), so lines look equally thick at any zoom.
    const float thin = s.viewHalfHeight / 400;
    auto line = [&](bool vertical, float at) {
        // The abs matters: fmod keeps the sign, so without it every line at a negative place would
        // pass as a major one.
        const bool major = std::fmod(std::abs(at), 5.0f) < 0.01f;
        const Color c(1, 1, 1, major ? 0.16f : 0.07f);
        if (vertical)
            Shape(*_gridDrawing, {at, s.viewCentre.y}, ShapeKind::Rectangle,
                  {thin * (major ? 2 : 1), hi.y - lo.y}, c, 0);
        else
            Shape(*_gridDrawing, {s.viewCentre.x, at}, ShapeKind::Rectangle,
                  {hi.x - lo.x, thin * (major ? 2 : 1)}, c, 0);
    };
    // Starts at the first multiple of the spacing inside the view: with a left edge of -6.2 and a
    // spacing of 5 that is -5.
    for (float x = std::ceil(lo.x / every) * every; x <= hi.x; x += every) line(true, x);
    for (float y = std::ceil(lo.y / every) * every; y <= hi.y; y += every) line(false, y);
    // The ground's top, the band a standing character fills, where play begins and the stretch
    // before it the character runs in over.
    const float width = hi.x - lo.x;
    // Centred at -10 and 20 wide, the run-in band covers x from -20 to 0.
    Shape(*_gridDrawing, {-kRunIn / 2, kGroundTop + kCharacterHeight / 2}, ShapeKind::Rectangle,
          {kRunIn, kCharacterHeight}, Color::Hex(0x36c6e0, 0.12f), 1);
    Shape(*_gridDrawing, {s.viewCentre.x, kGroundTop + kCharacterHeight / 2}, ShapeKind::Rectangle,
          {width, kCharacterHeight}, Color::Hex(0x7bd64a, 0.12f), 1);
    Shape(*_gridDrawing, {s.viewCentre.x, kGroundTop}, ShapeKind::Rectangle, {width, thin * 4},
          Color::Hex(0x7bd64a, 0.7f), 2);
    Shape(*_gridDrawing, {0, s.viewCentre.y}, ShapeKind::Rectangle, {thin * 4, hi.y - lo.y},
          Color::Hex(0x36c6e0, 0.6f), 2);
}

// Runs every frame, so placing or changing the marker needs no new document revision.
void EditorView::DrawMarker() {
    const StartMarker& m = EditorSession::Current().marker;
    _marker->SetActive(m.placed);
    if (!m.placed) return;
    _marker->transform().setLocalPosition({m.at, 0});
    // "Forward" is the usual state and is left out of the text.
    _markerText->setText(m.form + " " + m.speed + (m.state == "Forward" ? "" : " " + m.state));
}

}  // namespace game
