// The editor scene: the level drawn under a camera of its own, a layer that takes the pointer
// wherever no control is, and the controls around the edges of the 1080-high canvas, each at
// least a finger wide: the actions along the top, the selection's tools down the left, the
// start marker's down the right, the palette along the bottom with the message above it.
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/tags.h"
#include "game/editor/editor_actions.h"
#include "game/editor/editor_controller.h"
#include "game/editor/editor_keyboard_controller.h"
#include "game/editor/editor_panel.h"
#include "game/editor/editor_view.h"
#include "game/editor/level_verifier.h"
#include "game/save/text_lengths.h"
#include "game/scenes/scenes.h"
#include "game/scenes/widgets.h"
#include "game/state/game_manager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using namespace widgets;

constexpr float kButton = 130;  // each control's side: above the finger's 120
constexpr float kGap = 10;
constexpr float kPitch = kButton + kGap;
constexpr int kCaption = 26;

const engine::Color kOff = engine::Color::Hex(0x2a3a5e);
const engine::Color kOn = engine::Color::Hex(0x8a5a00);

struct Placed {
    engine::Button* button;
    EditorPanel::Control control;
};

// A control of the grid of `anchor` (a corner of the canvas), `column` and `row` steps from it.
Placed Control(GameObject& canvas, const char* name, Vec2 anchor, int column, int row,
               std::string caption, std::function<void()> action) {
    const Vec2 at((anchor.x == 0 ? 1.0f : -1.0f) * (kGap + column * kPitch),
                  (anchor.y == 0 ? 1.0f : -1.0f) * (kGap + row * kPitch));
    RectTransform& rt = Rect(canvas, name, anchor, at, {kButton, kButton});
    engine::Button& button = MakeButton(rt, std::move(caption), kOff, kCaption);
    button.onClick.Add(std::move(action), &button);
    return {&button,
            {rt.gameObject().GetComponent<engine::Image>(),
             rt.gameObject().FindDescendant("Label")->GetComponent<engine::Text>()}};
}

void Cycle(std::string& value, const std::vector<std::string>& values) {
    auto it = std::find(values.begin(), values.end(), value);
    value = it == values.end() || ++it == values.end() ? values.front() : *it;
}

}  // namespace

void BuildEditorScene() {
    // A copy of the game manager hands the clock back (a test run may have left it paused), and
    // the level scene plays the chosen level again until the editor asks otherwise.
    GameObject& copy = GameObject::Create("GameManager");
    copy.AddComponent<GameManager>();
    GameManager* game = GameManager::Instance();
    // The editor opens on the level of the run's session as it was left (New starts another).
    if (game) game->SetTestRun(false);
    EditorSession& session = EditorSession::Current();
    session.replaying = false;

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.setTag(tags::kMainCamera);
    auto& camera = cameraObject.AddComponent<engine::Camera>(session.viewHalfHeight,
                                                             engine::Color::Hex(0x101a30));
    GameObject::Create("Level View").AddComponent<EditorView>(&camera);

    GameObject& box = GameObject::Create("Selection Box");
    box.AddComponent<engine::SpriteRenderer>(engine::ShapeKind::Rectangle, Vec2(0, 0),
                                             engine::Color::Hex(0xffc857, 0.25f), 40);
    box.SetActive(false);

    // The pointer over the level: under every control.
    GameObject& levelLayer = MakeCanvas("Level Input Canvas", 0).gameObject();
    RectTransform& area = Stretched(levelLayer, "Level Area");
    Fill(area, kClear);
    auto& controller = area.gameObject().AddComponent<EditorController>(&camera, &box);
    area.gameObject().AddComponent<EditorKeyboardController>(&BuildFocusMark());
    LevelEditor& edit = controller.editor();

    GameObject& canvas = MakeCanvas("Editor Canvas", 10).gameObject();
    GameObject& verifierObject = GameObject::Create("Level Verifier");
    auto& verifier = verifierObject.AddComponent<LevelVerifier>();
    EditorPanel::Refs refs;
    refs.verifier = &verifier;
    refs.off = kOff;
    refs.on = kOn;

    // Along the top.
    const Vec2 topLeft(0, 1), topRight(1, 1), bottomLeft(0, 0);
    int column = 0;
    auto top = [&](const char* name, std::string caption, std::function<void()> action) {
        return Control(canvas, name, topLeft, column++, 0, std::move(caption), std::move(action));
    };
    top("Menu Button", "Menu", [] { EditorActions::Leave(); });
    top("Undo Button", "Undo", [&edit] { edit.Undo(); });
    top("Redo Button", "Redo", [&edit] { edit.Redo(); });
    refs.box = top("Box Button", "Box", [] {
                   EditorSession::Current().boxSelect = !EditorSession::Current().boxSelect;
               }).control;
    refs.fine = top("Fine Button", "Fine", [] {
                    EditorSession::Current().fine = !EditorSession::Current().fine;
                }).control;
    refs.marker = top("Marker Button", "Marker", [] {
                      EditorSession& s = EditorSession::Current();
                      if (s.marker.placed) {
                          s.marker.placed = false;
                      } else {
                          s.placingMarker = !s.placingMarker;
                          s.tool = -1;
                      }
                  }).control;
    top("Test Button", "Test", [] { EditorActions::Test(EditorSession::Current()); });
    top("Save Button", "Save", [] { EditorActions::Save(EditorSession::Current()); });
    refs.verify = top("Verify Button", "Verify", [&verifier] {
                      if (verifier.running())
                          verifier.Cancel();
                      else
                          verifier.Search(EditorSession::Current());
                  }).control;
    refs.replay = top("Replay Button", "Replay", [] {
                      EditorActions::Replay(EditorSession::Current());
                  }).control;

    // Down the left: what the selection can be made to do.
    int row = 1;
    auto left = [&](const char* name, std::string caption, std::function<void()> action) {
        Control(canvas, name, topLeft, 0, row++, std::move(caption), std::move(action));
    };
    left("Rotate Button", "Turn", [&edit, &controller] {
        edit.Rotate(controller.Step() == LevelEditor::kFineStep ? 15.0f : 90.0f);
    });
    left("Duplicate Button", "Copy", [&edit] { edit.Duplicate(); });
    left("Delete Button", "Delete", [&edit] { edit.Delete(); });
    left("Wider Button", "Wider", [&edit, &controller] { edit.Resize({controller.Step(), 0}); });
    left("Narrower Button", "Slimmer", [&edit, &controller] {
        edit.Resize({-controller.Step(), 0});
    });

    // Down the right: taller and shorter, and the start marker's form, speed and state.
    row = 1;
    auto right = [&](const char* name, std::string caption, std::function<void()> action) {
        return Control(canvas, name, topRight, 0, row++, std::move(caption), std::move(action));
    };
    right("Taller Button", "Taller", [&edit, &controller] { edit.Resize({0, controller.Step()}); });
    right("Shorter Button", "Shorter", [&edit, &controller] {
        edit.Resize({0, -controller.Step()});
    });
    refs.form = right("Form Button", "Cube", [] {
                    Cycle(EditorSession::Current().marker.form, StartMarker::Forms());
                }).control;
    refs.speed = right("Speed Button", "Normal", [] {
                     Cycle(EditorSession::Current().marker.speed, StartMarker::Speeds());
                 }).control;
    refs.state = right("State Button", "Forward", [] {
                     Cycle(EditorSession::Current().marker.state, StartMarker::States());
                 }).control;

    // Along the bottom: the palette, a page at a time.
    Control(canvas, "Palette Previous", bottomLeft, 0, 0, "<", [] { EditorPanel::TurnPage(-1); });
    for (int slot = 0; slot < EditorPanel::kPageSize; ++slot) {
        const std::string name = "Palette " + std::to_string(slot);
        refs.paletteSlots.push_back(
            Control(canvas, name.c_str(), bottomLeft, slot + 1, 0, "", [slot] {
                EditorSession& s = EditorSession::Current();
                const int item = EditorPanel::ItemOfSlot(slot);
                s.tool = s.tool == item ? -1 : item;
                s.placingMarker = false;
            }).control);
    }
    Control(canvas, "Palette Next", bottomLeft, EditorPanel::kPageSize + 1, 0, ">",
            [] { EditorPanel::TurnPage(1); });

    RectTransform& message = Rect(canvas, "Message", bottomLeft, {kGap, kGap + kPitch}, {1400, 60});
    refs.message = &Label(message, "", 28, kWhite, engine::TextAnchor::MiddleLeft);
    // The level's name, typed in, and a new level beside it.
    RectTransform& name =
        Rect(canvas, "Level Name", topLeft, {kGap + kPitch, -(kGap + kPitch)}, {520, kButton});
    Fill(name, kWell);
    engine::Text& typed = Label(Stretched(name.gameObject(), "Text", 16), session.document.name, 34,
                                kGold, engine::TextAnchor::MiddleLeft, true);
    engine::Text& placeholder =
        Label(Stretched(name.gameObject(), "Placeholder", 16), "Name your level", 34, kSoftWhite,
              engine::TextAnchor::MiddleLeft);
    auto& field = name.gameObject().AddComponent<engine::InputField>(
        &typed, &placeholder, static_cast<int>(kMaxNameLength));
    field.setText(session.document.name);
    field.onValueChanged.Add([&edit](const std::string& text) { edit.Rename(text); }, &field);
    refs.name = &field;
    Control(canvas, "New Button", topLeft, 5, 1, "New",
            [&session] { EditorActions::New(session); });
    canvas.AddComponent<EditorPanel>(std::move(refs));
}

}  // namespace game
