/*
 * Builds the menu scene's five dialogs: level statistics, unsaved changes, the menu of a player's
 * own level, how to play and welcome. Each builder makes its own canvas and panel, adds the
 * widgets, records them in the SceneRefs of the class that will run the dialog, then hides the
 * dialog and returns the struct. The last two are made from tables of pages, each page with a
 * heading, a text and a function that draws its picture from plain shapes. Turning pages and
 * reacting to buttons is left to the owners of the SceneRefs.
 */
#include "game/scenes/menu_dialogs.h"

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/widgets.h"
#include "game/ui/continue_button_animation.h"

namespace game {

using namespace widgets;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::ShapeKind;
using engine::TextAnchor;
using engine::Vec2;

namespace {

// A caption on the left and a value on the right, `y` below the panel's top.
engine::Text& StatRow(GameObject& panel, const char* caption, float y) {
    // The caption's 420 and the value's 280 fill the row's 700 exactly, so widening one means
    // narrowing the other. Only the value text is returned, as the caption stays as it is; it also
    // names the row's object.
    RectTransform& row = Row(panel, caption, y, {700, 80});
    Label(Rect(row.gameObject(), "Caption", {0, 0.5f}, {0, 0}, {420, 80}), caption, 46, kSoftWhite,
          TextAnchor::MiddleLeft);
    return Label(Rect(row.gameObject(), "Stat Value", {1, 0.5f}, {0, 0}, {280, 80}), "0", 56, kGold,
                 TextAnchor::MiddleRight, true);
}

// Shapes of the game drawn into a page's picture strip.
void Shape(GameObject& parent, Vec2 at, Vec2 size, Color color, ShapeKind shape,
           float degrees = 0) {
    // Positions count from the centre of the picture strip with y upwards, and the turn is in
    // degrees around the axis that faces the viewer.
    RectTransform& rt = Rect(parent, "Shape", {0.5f, 0.5f}, at, size);
    rt.transform().setLocalEulerAngles({0, 0, degrees});
    Decoration(rt, color, shape);
}

const Color kPink = Color::Hex(0xd65db1);
const Color kSpike = Color::Hex(0xe8eef5);

// The inner square is 0.55 of the outer, 44 for a cube of 80. Both get the same centre and angle,
// so they turn as one piece.
void Cube(GameObject& p, Vec2 at, float size, float degrees = 0) {
    Shape(p, at, {size, size}, kCubeGreen, ShapeKind::Rectangle, degrees);
    Shape(p, at, {size * 0.55f, size * 0.55f}, kCubeCyan, ShapeKind::Rectangle, degrees);
}

// The strings are literals and picture is a plain function pointer, so a page needs no clean-up. A
// lambda converts to that pointer only if it captures nothing; what it draws with has to be a
// constant or its parameter.
struct Page {
    const char* heading;
    const char* text;
    void (*picture)(GameObject&);
};

// The order here is the order of the pages in the dialog. Adding an entry is enough to add a page.
const Page kHowToPlay[] = {
    {"Tap to jump",
     "Touch the screen, click or press Space to jump. Hold it down and the cube jumps again as "
     "soon as it lands.",
     [](GameObject& p) {
         // The ground is 16 thick around y = -70, so its top is at -62. The spikes, 64 high around
         // -30, stand exactly on it, while the tilted cube is drawn above it in mid-jump.
         Shape(p, {0, -70}, {900, 16}, kPanelEdge, ShapeKind::Rectangle);
         Cube(p, {-180, 10}, 80, -30);
         for (int i = 0; i < 2; ++i)
             Shape(p, {40 + 70.0f * static_cast<float>(i), -30}, {64, 64}, kSpike,
                   ShapeKind::Triangle);
     }},
    {"Portals change the game",
     "Fly through a portal and the cube becomes a ship, a ball or a UFO, the level turns "
     "upside down or mirrored, or the speed changes. Each form answers the finger its own way.",
     [](GameObject& p) {
         // The portal is a circle squeezed to 60 by 180. To its right follow the cube and the
         // forms in the order of the text: a triangle turned to point right as the ship, a round
         // ball and a flattened circle as the UFO.
         Shape(p, {-300, 0}, {60, 180}, kPink, ShapeKind::Circle);
         Cube(p, {-150, 0}, 70);
         Shape(p, {20, 0}, {110, 50}, kCubeGreen, ShapeKind::Triangle, -90);
         Shape(p, {170, 0}, {80, 80}, kCubeCyan, ShapeKind::Circle);
         Shape(p, {310, 0}, {120, 50}, kCubeGreen, ShapeKind::Circle);
     }},
    {"Collect the coins",
     "Every level hides three coins. A coin counts once you reach the end of the level with it; "
     "the level's card shows the coins you have kept.",
     [](GameObject& p) {
         // The centres lie at -150, 0 and 150, with 50 units between coins of 100.
         for (int i = 0; i < 3; ++i)
             Shape(p, {(static_cast<float>(i) - 1) * 150, 0}, {100, 100}, kCoin, ShapeKind::Circle);
     }},
    {"Crashing ends the attempt",
     "Touching a spike or running into a block starts the level again. Pause at any time with "
     "the button at the top right, or with Escape.",
     [](GameObject& p) {
         Cube(p, {-60, 0}, 90, 20);
         Shape(p, {60, -10}, {90, 90}, kSpike, ShapeKind::Triangle);
     }},
};

// The privacy page has to stay last: BuildWelcomeDialog puts the privacy policy button on
// whichever page ends this table.
const Page kWelcome[] = {
    {"Welcome to Formrun",
     "Guide the character through each level to its end. The level runs towards you; you only "
     "decide when to jump.",
     [](GameObject& p) {
         Cube(p, {0, 0}, 120, -15);
     }},
    {"Make it yours",
     "Pick the shapes and colours of the cube, ship, ball and UFO in the character area, and "
     "follow your challenges in the challenges area.",
     [](GameObject& p) {
         Cube(p, {-120, 0}, 100);
         Shape(p, {80, 0}, {100, 100}, kCubeCyan, ShapeKind::Circle);
     }},
    {"Your privacy",
     "Formrun keeps your progress on this device. Read how we treat your data in our privacy "
     "policy.",
     [](GameObject& p) {
         // Turned by 180 degrees, the triangle stands on its point.
         Shape(p, {0, 0}, {110, 130}, kGold, ShapeKind::Triangle, 180);
     }},
};

// One page: a picture strip and a text below a heading.
GameObject& BuildPage(GameObject& panel, const Page& page) {
    // Every page is stretched over the whole panel, so the pages of a dialog lie on top of each
    // other and only one can sensibly be shown at a time. None is switched off here.
    RectTransform& rt = Stretched(panel, page.heading);
    GameObject& p = rt.gameObject();
    Label(Row(p, "Heading", 90, {1000, 90}), page.heading, 64, kGold, TextAnchor::MiddleCenter,
          true);
    RectTransform& picture = Row(p, "Picture", 260, {1000, 200});
    page.picture(picture.gameObject());
    // Anchored to the top, so a short text begins at the same height as a long one on the next
    // page.
    Label(Row(p, "Text", 450, {1000, 170}), page.text, 40, kWhite, TextAnchor::UpperCenter);
    return p;
}

}  // namespace

LevelStatsManager::SceneRefs BuildLevelStatsDialog() {
    GameObject& canvas = MakeCanvas("Level Stats Canvas", kMenuDialogOrder).gameObject();
    RectTransform& panel = Dialog(canvas, "Level Stats Panel", {900, 790});
    GameObject& p = panel.gameObject();
    Title(panel, "Level statistics");
    LevelStatsManager::SceneRefs r;
    r.levelStatsCanvas = &canvas;
    r.levelStatsBackgroundRect = &panel;
    r.levelNameText = &Label(Row(p, "Stats Level Name", 170, {800, 70}), "", 52, kWhite,
                             TextAnchor::MiddleCenter, true);
    // The rows are 80 high at steps of 90. The values read "0" and the level name is empty until
    // the manager fills them through these pointers.
    r.totalAttemptsValue = &StatRow(p, "Attempts", 280);
    r.totalJumpsValue = &StatRow(p, "Jumps", 370);
    r.progressValue = &StatRow(p, "Best progress", 460);
    r.practiceValue = &StatRow(p, "Practice best", 550);
    r.okButton = &MakeButton(Row(p, "Ok Button", 690, {360, kTouch}), "OK", kGo);
    HideDialog(canvas, "level statistics");
    return r;
}

ApplyChangesManager::SceneRefs BuildApplyChangesDialog() {
    GameObject& canvas = MakeCanvas("Apply Changes Canvas", kMenuDialogOrder).gameObject();
    RectTransform& panel = Dialog(canvas, "Apply Changes Panel", {900, 520});
    GameObject& p = panel.gameObject();
    Title(panel, "Unsaved changes");
    Label(Row(p, "Apply Changes Question", 220, {800, 120}),
          "Keep the new shapes and colours of your character?", 44, kSoftWhite,
          TextAnchor::MiddleCenter);
    // The canvas object is kept for showing and hiding the whole dialog, the panel's rectangle
    // separately for what moves or scales within it.
    ApplyChangesManager::SceneRefs r;
    r.canvas = &canvas;
    r.backgroundRect = &panel;
    r.discardButton =
        &MakeButton(At(p, "Discard Button", {-200, 410}, {340, kTouch}), "Discard", kBack);
    r.keepButton = &MakeButton(At(p, "Keep Button", {200, 410}, {340, kTouch}), "Keep", kGo);
    HideDialog(canvas, "apply changes");
    return r;
}

UserLevelMenu::SceneRefs BuildUserLevelMenu() {
    GameObject& canvas = MakeCanvas("User Level Menu Canvas", kMenuDialogOrder).gameObject();
    RectTransform& panel = Dialog(canvas, "User Level Menu Panel", {1500, 820});
    GameObject& p = panel.gameObject();
    UserLevelMenu::SceneRefs r;
    r.canvas = &canvas;
    r.panel = &panel;
    // The title starts empty and is kept, unlike the fixed titles of the other dialogs, because it
    // can differ from level to level.
    r.title = &Title(panel, "");
    RectTransform& box = Row(p, "Path Input Field", 230, {1380, kTouch});
    Fill(box, kWell);
    // The typed text and the hint cover the same inset area with the same size and alignment, so
    // typing starts where the hint stood. Both must exist before the InputField, which takes
    // pointers to them.
    engine::Text& typed =
        Label(Stretched(box.gameObject(), "Text", 20), "", 36, kWhite, TextAnchor::MiddleLeft);
    engine::Text& hint = Label(Stretched(box.gameObject(), "Placeholder", 20), "File path", 36,
                               Color::Hex(0x8091b0), TextAnchor::MiddleLeft);
    r.pathField = &box.gameObject().AddComponent<engine::InputField>(&typed, &hint, 1024);
    // Aligned to the upper left in a box 240 high, which leaves room for a message of several
    // lines that grows downwards.
    r.message = &Label(Row(p, "Level Menu Message", 430, {1380, 240}), "", 32, kSoftWhite,
                       TextAnchor::UpperLeft);
    // Five buttons of 260 at steps of 280 span 4 * 280 + 260 = 1380, the width of the path field
    // above. A sixth would not fit this row without narrowing them.
    constexpr Vec2 kSize{260, kTouch};
    r.editButton = &MakeButton(At(p, "Edit Level Button", {-560, 670}, kSize), "Edit", kGo);
    r.exportButton = &MakeButton(At(p, "Export File Button", {-280, 670}, kSize), "Export", kGo);
    r.importButton = &MakeButton(At(p, "Import File Button", {0, 670}, kSize), "Import", kGo);
    r.deleteButton =
        &MakeButton(At(p, "Delete Level Button", {280, 670}, kSize), "Delete", kWarning);
    r.closeButton = &MakeButton(At(p, "Close Menu Button", {560, 670}, kSize), "Close", kBack);
    HideDialog(canvas, "my level");
    return r;
}

HowToPlayManager::SceneRefs BuildHowToPlayDialog() {
    GameObject& canvas = MakeCanvas("How To Play Canvas", kMenuDialogOrder).gameObject();
    RectTransform& panel = Dialog(canvas, "How To Play Panel", {1200, 820});
    GameObject& p = panel.gameObject();
    HowToPlayManager::SceneRefs r;
    r.canvas = &canvas;
    r.backgroundRect = &panel;
    for (const Page& page : kHowToPlay) r.tutorials.push_back(&BuildPage(p, page));
    // The buttons belong to the panel and not to a page, so they stay while the pages change.
    r.backButton =
        &MakeButton(At(p, "Tutorial Back Button", {-280, 720}, {340, kTouch}), "Close", kBack);
    r.nextButton =
        &MakeButton(At(p, "Tutorial Next Button", {280, 720}, {340, kTouch}), "Next", kGo);
    // Lies exactly over the Next button with the same size, so the two are alternatives and only
    // one of them should be active at a time.
    r.exitButton =
        &MakeButton(At(p, "Tutorial Exit Button", {280, 720}, {340, kTouch}), "Got it", kGo);
    HideDialog(canvas, "how-to-play");
    return r;
}

OnBoardPresenter::SceneRefs BuildWelcomeDialog() {
    GameObject& canvas = MakeCanvas("Welcome Canvas", kMenuDialogOrder).gameObject();
    RectTransform& panel = Dialog(canvas, "Welcome Panel", {1200, 820});
    GameObject& p = panel.gameObject();
    OnBoardPresenter::SceneRefs r;
    r.canvas = &canvas;
    r.panel = &panel;
    // Each page carries its own Continue button, so the button appears and disappears with the
    // page. Pages and continueButtons grow together, and the same index in both means the same
    // page.
    for (const Page& page : kWelcome) {
        GameObject& shown = BuildPage(p, page);
        r.pages.push_back(&shown);
        RectTransform& button = At(shown, "Continue Button", {280, 720}, {360, kTouch});
        // MakeButton has to come before the lookup below, which takes the caption as the button's
        // first child; another child placed ahead of it would be moved instead.
        r.continueButtons.push_back(&MakeButton(button, "Continue", kGo));
        // The label moves aside for an arrow that slides towards the next page.
        RectTransform& label = *button.gameObject().child(0).GetComponent<RectTransform>();
        // The label is stretched over the button, so -80 makes it 360 - 80 = 280 wide. Shifted by
        // -30 it ends 110 right of the centre, where the arrow's area, 40 wide around 130, begins.
        label.setSizeDelta({-80, 0});
        label.setAnchoredPosition({-30, 0});
        RectTransform& arrow = Rect(button.gameObject(), "Arrow", {0.5f, 0.5f}, {130, 0}, {40, 36});
        arrow.transform().setLocalEulerAngles({0, 0, -90});
        Decoration(arrow, kWhite, ShapeKind::Triangle);
        button.gameObject().AddComponent<ContinueButtonAnimation>(&button, &arrow, 120.0f, 145.0f,
                                                                  engine::Vec3(0.06f, 0.06f, 0));
    }
    // Must follow the loop and needs at least one page, since back() on an empty list is
    // undefined. The button shares the last page with that page's Continue button.
    r.privacyButton = &MakeButton(At(*r.pages.back(), "Privacy Button", {-260, 720}, {420, kTouch}),
                                  "Privacy policy", kBack, 40);
    HideDialog(canvas, "welcome");
    return r;
}

}  // namespace game
