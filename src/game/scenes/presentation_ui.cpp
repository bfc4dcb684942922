/*
 * Builds the loading screen, the busy overlay and the toast, each as a root object with its
 * manager and a canvas below it. The root is switched off first and on again last, so the manager
 * starts with its canvas and parts in place. The loading screen and the overlay have their canvas
 * hidden before the root goes on, which leaves the manager active and nothing drawn.
 * BuildPersistentObjects calls each builder when its manager has no instance yet.
 */
#include "game/scenes/presentation_ui.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/widgets.h"
#include "game/ui/animate_loading_dots.h"
#include "game/ui/animate_rotation.h"
#include "game/ui/async_loader.h"
#include "game/ui/loader_manager.h"
#include "game/ui/message_on_screen_manager.h"

namespace game {

using namespace widgets;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::ShapeKind;
using engine::TextAnchor;

namespace {

// The game's cube, drawn in the UI: an outer square in the first colour with an inner one.
RectTransform& CubeIcon(GameObject& parent, const char* name, engine::Vec2 at, float size) {
    // The inner square is inset by 0.22 of the size on each side: at 130 that is 28.6, leaving
    // 72.8.
    RectTransform& cube = Rect(parent, name, {0.5f, 0.5f}, at, {size, size});
    Decoration(cube, kCubeGreen);
    Decoration(Stretched(cube.gameObject(), "Inner", size * 0.22f), kCubeCyan);
    return cube;
}

}  // namespace

AsyncLoader& BuildLoadingScreen() {
    GameObject& root = GameObject::Create("AsyncLoader");
    root.SetActive(false);
    GameObject& canvas = MakeCanvasUnder(root, "Loading Screen", kLoadingScreenOrder).gameObject();
    // Opaque and touch-taking: nothing of the menu shows or reacts behind it.
    Fill(Stretched(canvas, "Background"), kPanel);

    Label(Rect(canvas, "Title", {0.5f, 0.5f}, {0, 250}, {1200, 200}), "Formrun", 160, kWhite,
          TextAnchor::MiddleCenter, true);
    RectTransform& cube = CubeIcon(canvas, "Turning Cube", {0, 20}, 130);
    cube.gameObject().AddComponent<AnimateRotation>(&cube);

    RectTransform& bar = Rect(canvas, "Progress Bar", {0.5f, 0.5f}, {0, -170}, {900, 40});
    const Bar b = ProgressBar(bar, kGold, 6);
    RectTransform& dots = Rect(canvas, "Loading Text", {0.5f, 0.5f}, {0, -250}, {900, 70});
    engine::Text& text = Label(dots, "Loading", 48, kSoftWhite, TextAnchor::MiddleCenter);
    dots.gameObject().AddComponent<AnimateLoadingDots>(&text);

    // The manager gets the canvas to show and hide, and the bar's fill to move as loading goes on.
    AsyncLoader& loader = root.AddComponent<AsyncLoader>(&canvas, b.fill);
    canvas.SetActive(false);
    root.SetActive(true);
    return loader;
}

LoaderManager& BuildBusyOverlay() {
    GameObject& root = GameObject::Create("LoaderManager");
    root.SetActive(false);
    GameObject& canvas = MakeCanvasUnder(root, "Busy Overlay", kBusyOverlayOrder).gameObject();
    Fill(Stretched(canvas, "Backdrop"), kBackdrop);
    // A ring of eight dots, brighter towards the head, turned as one.
    RectTransform& spinner = Rect(canvas, "Loading Image", {0.5f, 0.5f}, {0, 0}, {180, 180});
    for (int i = 0; i < 8; ++i) {
        // 0.785398 is an eighth of a turn in radians, so the dots stand evenly on a circle of
        // radius 70. Opacity rises from 0.25 at dot 0 to 1 at dot 7, hence the division by 7; dot
        // 2 sits at the top with about 0.46.
        const float a = static_cast<float>(i) * 0.785398f;
        const engine::Vec2 at{70 * std::cos(a), 70 * std::sin(a)};
        Decoration(Rect(spinner.gameObject(), "Dot", {0.5f, 0.5f}, at, {34, 34}),
                   Color::Hex(0xffc857, 0.25f + 0.75f * static_cast<float>(i) / 7),
                   ShapeKind::Circle);
    }
    LoaderManager& manager = root.AddComponent<LoaderManager>(&canvas, &spinner);
    canvas.SetActive(false);
    root.SetActive(true);
    return manager;
}

MessageOnScreenManager& BuildToast() {
    GameObject& root = GameObject::Create("MessageOnScreenManager");
    root.SetActive(false);
    GameObject& canvas = MakeCanvasUnder(root, "Message Canvas", kToastOrder).gameObject();
    RectTransform& background = Rect(canvas, "Message Background", {0.5f, 0.5f},
                                     {0, MessageOnScreenManager::_startingYPosition}, {1000, 100});
    // Starts with alpha 0, like the text below, because this canvas is not switched off here as
    // the other two are: the toast is invisible until both are given some opacity.
    engine::Image& image = Decoration(background, Color::Hex(0x0b1120, 0));
    RectTransform& label = Stretched(background.gameObject(), "Message", 16);
    engine::Text& text = Label(label, "", 40, Color::Hex(0xffffff, 0), TextAnchor::MiddleCenter);
    MessageOnScreenManager& manager =
        root.AddComponent<MessageOnScreenManager>(&canvas, &background, &image, &text);
    root.SetActive(true);
    return manager;
}

}  // namespace game
