#pragma once
// A headless 1280 x 720 engine with helpers to build UI and play pointer events.
#include <gtest/gtest.h>

#include "engine/core/engine_fixture.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace testing_support {

class UiTest : public EngineTest {
protected:
    // A canvas whose units are pixels on this screen.
    engine::Canvas& PixelCanvas(int sortingOrder = 0) {
        return engine::Canvas::Create("Canvas", {1280, 720}, 0.5f, sortingOrder);
    }
    // An image whose lower-left corner is at `at` (canvas units from the parent's lower-left).
    engine::Image& Box(engine::GameObject& parent, const char* name, engine::Vec2 at,
                       engine::Vec2 size) {
        engine::RectTransform& rt = engine::RectTransform::Create(parent, name);
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setAnchoredPosition(at);
        rt.setSizeDelta(size);
        return rt.gameObject().AddComponent<engine::Image>(engine::Color(1, 1, 1));
    }
    void Pointer(engine::PointerEvent::Kind kind, engine::Vec2 at) {
        engine().Use<engine::InputSystem>().Inject({kind, at});
        Frames(1);
    }
    void Tap(engine::Vec2 at) {
        Pointer(engine::PointerEvent::Kind::Down, at);
        Pointer(engine::PointerEvent::Kind::Up, at);
    }
};

}  // namespace testing_support
