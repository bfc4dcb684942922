#pragma once
// A headless engine with helpers that put boxes into the physics world.
#include <string>
#include <vector>

#include "engine/core/engine_fixture.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody2d.h"

namespace testing_support {

// Writes down every contact callback its object receives.
struct ContactLog : engine::Behaviour {
    std::vector<std::string> events;
    std::vector<engine::Vec2> normals;
    std::vector<engine::Vec2> points;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        events.push_back("enter " + other.gameObject().name());
    }
    void OnTriggerExit2D(engine::Collider2D& other) override {
        events.push_back("exit " + other.gameObject().name());
    }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        events.push_back("hit " + c.gameObject().name());
        normals.push_back(c.GetContact(0).normal);
        points.push_back(c.GetContact(0).point);
    }
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        physics_ = &engine().Use<engine::Physics>();
    }
    engine::Physics& physics() { return *physics_; }

    // A box object at `pos`; with a body of `type` unless `withBody` is false.
    engine::GameObject& Box(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                            engine::RigidbodyType2D type, bool withBody = true) {
        engine::GameObject& o = engine::GameObject::Create(name);
        o.transform().setPosition(engine::Vec3(pos, 0));
        if (withBody) o.AddComponent<engine::Rigidbody2D>().setBodyType(type);
        o.AddComponent<engine::BoxCollider2D>(size);
        return o;
    }
    // A static floor whose top is at y = `top`.
    engine::GameObject& Floor(float top, float width = 40) {
        return Box("floor", {0, top - 0.5f}, {width, 1}, engine::RigidbodyType2D::Static, false);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) physics_->StepPhysics(0.02f);
    }

private:
    engine::Physics* physics_ = nullptr;
};

}  // namespace testing_support
