#pragma once
// The menu scene as a player meets it: find its pieces by name, tap them at their centre, drag a
// finger across the screen, press keys.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/headless_play_fixture.h"

namespace testing_support {

class MenuTest : public HeadlessPlayTest {
protected:
    static constexpr double kFrame = 1.0 / 60;

    // The first object of that name, shown or not, under any root.
    engine::GameObject& Find(const std::string& name) {
        for (const auto& root : engine().world().roots()) {
            if (root->name() == name) return *root;
            if (auto* o = root->FindDescendant(name)) return *o;
        }
        throw std::runtime_error("no object named " + name);
    }
    // The n-th object of that name, depth first (cards repeat their pieces).
    engine::GameObject& FindNth(const std::string& name, int n) {
        int seen = 0;
        engine::GameObject* found = nullptr;
        auto walk = [&](auto& self, engine::GameObject& o) -> void {
            if (found) return;
            if (o.name() == name && seen++ == n) found = &o;
            for (const auto& c : o.children()) self(self, *c);
        };
        for (const auto& root : engine().world().roots()) walk(walk, *root);
        if (!found) throw std::runtime_error("no object " + name + " #" + std::to_string(n));
        return *found;
    }
    // The first object of that name below `parent`.
    static engine::GameObject& Under(engine::GameObject& parent, const std::string& name) {
        if (auto* o = parent.FindDescendant(name)) return *o;
        throw std::runtime_error("no object named " + name + " under " + parent.name());
    }
    template <class T>
    T& Get(const std::string& name) {
        T* t = Find(name).GetComponent<T>();
        if (!t) throw std::runtime_error(name + " lacks the component");
        return *t;
    }
    static engine::Vec2 Centre(engine::GameObject& o) {
        const auto c = engine::RectTransform::FrameOf(o).ScreenCorners();
        return (c[0] + c[2]) * 0.5f;
    }
    engine::InputSystem& input() { return engine().Use<engine::InputSystem>(); }
    void TapAt(engine::Vec2 at) {
        input().Inject({engine::PointerEvent::Kind::Down, at});
        engine().Frame(kFrame);
        input().Inject({engine::PointerEvent::Kind::Up, at});
        engine().Frame(kFrame);
    }
    void Tap(const std::string& name) { TapAt(Centre(Find(name))); }
    // A finger from `from` to `to` in `frames` steps, lifted at `to`.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
        input().Inject({engine::PointerEvent::Kind::Down, from});
        engine().Frame(kFrame);
        for (int i = 1; i <= frames; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(frames);
            input().Inject({engine::PointerEvent::Kind::Move, from + (to - from) * f});
            engine().Frame(kFrame);
        }
        input().Inject({engine::PointerEvent::Kind::Up, to});
        engine().Frame(kFrame);
    }
    void Key(engine::Key key) {
        input().InjectKey(key);
        engine().Frame(kFrame);
    }
    void Seconds(double s) { engine().RunFrames(static_cast<int>(s * 60 + 0.5)); }
    // Builds the menu again, as on coming back from a level: every value is read afresh.
    void ReloadMenu() {
        engine().scenes().LoadScene(game::kMenuScene);
        engine().RunFrames(2);
    }
};

}  // namespace testing_support
