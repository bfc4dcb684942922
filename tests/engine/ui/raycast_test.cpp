/*
 * Checks which UI elements a screen point hits and in what order, across two overlapping canvases.
 * Hits are turned into object names so that a whole result list can be compared at once. The test
 * then changes sorting order, active state and group settings step by step on the same scene, so
 * later expectations build on earlier changes.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

using namespace engine;
using testing_support::UiTest;

namespace {

std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject->name());
    return out;
}

}  // namespace

TEST_F(UiTest, RaycastListsEveryElementTopmostFirst) {
    Canvas& back = PixelCanvas(0);
    Canvas& front = PixelCanvas(3);
    Image& panel = Box(back.gameObject(), "Panel", {100, 100}, {400, 400});
    Box(panel.gameObject(), "Child", {50, 50}, {100, 100});  // drawn after its parent
    Box(back.gameObject(), "Sibling", {120, 120}, {100, 100});
    Box(front.gameObject(), "Popup", {0, 0}, {300, 300});
    Image& decoration = Box(back.gameObject(), "Decoration", {100, 100}, {400, 400});
    decoration.setRaycastTarget(false);

    // The popup's canvas has the higher order, 3 against 0. On the back canvas "Sibling" was added
    // after "Panel" and so lies above the panel and its child.
    EXPECT_EQ(Names(EventSystem::current()->RaycastAll({170, 170})),
              (std::vector<std::string>{"Popup", "Sibling", "Child", "Panel"}));
    // The decoration covers this point too and was added last, but it is no raycast target.
    EXPECT_EQ(Names(EventSystem::current()->RaycastAll({400, 400})),
              (std::vector<std::string>{"Panel"}));
    EXPECT_TRUE(EventSystem::current()->RaycastAll({900, 600}).empty());

    // A higher sorting order given later puts the back canvas on top.
    back.setSortingOrder(5);
    EXPECT_EQ(Names(EventSystem::current()->RaycastAll({170, 170})).front(), "Sibling");

    // Switched-off objects and groups that let rays through are not hit.
    panel.gameObject().SetActive(false);
    // A group left at its default settings on the back canvas must not hide "Sibling" from the
    // ray.
    panel.gameObject().parent()->AddComponent<CanvasGroup>();
    CanvasGroup& group = front.gameObject().AddComponent<CanvasGroup>();
    group.setBlocksRaycasts(false);
    EXPECT_EQ(Names(EventSystem::current()->RaycastAll({170, 170})),
              (std::vector<std::string>{"Sibling"}));
    RaycastResult hit = EventSystem::current()->RaycastAll({170, 170}).front();
    EXPECT_EQ(hit.canvas, &back);
    EXPECT_EQ(hit.graphic->gameObject().name(), "Sibling");
}
