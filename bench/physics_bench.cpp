// Cost of our physics step (transform sync, Box2D step, pose write-back, contact dispatch)
// against a bare Box2D world holding the same fixtures, stepped the same way: a kinematic level
// of three active sections (210 blocks, spikes and triggers plus the ground) sliding at 10 units
// per second under a resting, x-frozen character box. Both run in one benchmark; the counters
// give microseconds per step of each and their ratio.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace {

using namespace engine;

struct Scene {
    Rigidbody2D* level = nullptr;
    Rigidbody2D* character = nullptr;
};

// The level: ground strips plus three sections of 70 objects each, above the character's path
// except for the ground it stands on.
Scene BuildScene() {
    Scene s;
    GameObject& root = GameObject::Create("level");
    s.level = &root.AddComponent<Rigidbody2D>();
    s.level->setBodyType(RigidbodyType2D::Kinematic);
    s.level->setConstraints(RigidbodyConstraints2D::FreezePositionY |
                            RigidbodyConstraints2D::FreezeRotation);
    for (int section = 0; section < 3; ++section) {
        GameObject& sec = root.CreateChild("section");
        sec.transform().setLocalPosition({section * 70.0f, 0, 0});
        GameObject& ground = sec.CreateChild("ground");
        ground.setLayer(8);
        ground.transform().setLocalPosition({35, -5.5f, 0});
        ground.AddComponent<BoxCollider2D>(Vec2(70, 1));
        for (int i = 0; i < 69; ++i) {
            GameObject& o = sec.CreateChild("object");
            o.transform().setLocalPosition({i * 1.0f + 0.5f, 1.5f + (i % 5), 0});
            switch (i % 3) {
                case 0:
                    o.setLayer(6);
                    o.AddComponent<BoxCollider2D>(Vec2(1, 1));
                    break;
                case 1:
                    o.AddComponent<PolygonCollider2D>(
                        std::vector<Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
                    break;
                default:
                    o.AddComponent<BoxCollider2D>(Vec2(0.5f, 3)).setIsTrigger(true);
                    break;
            }
        }
    }
    root.transform().setPosition({-20, 0, 0});
    GameObject& cube = GameObject::Create("cube");
    cube.transform().setPosition({-3, -4.5f, 0});
    s.character = &cube.AddComponent<Rigidbody2D>();
    s.character->setGravityScale(15);
    s.character->setConstraints(RigidbodyConstraints2D::FreezePositionX);
    cube.AddComponent<BoxCollider2D>(Vec2(1, 1)).setFriction(0);
    return s;
}

// A fresh world holding copies of every body and fixture of `from`.
std::unique_ptr<b2World> CopyWorld(b2World& from, b2Body*& level, const b2Body* ourLevel) {
    auto world = std::make_unique<b2World>(from.GetGravity());
    world->SetAllowSleeping(false);
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        b2Body* copy = world->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.isSensor = f->IsSensor();
            fd.friction = f->GetFriction();
            fd.density = f->GetDensity();
            copy->CreateFixture(&fd);
        }
        if (b == ourLevel) level = copy;
    }
    return world;
}

void BM_PhysicsStepVersusBareBox2D(benchmark::State& state) {
    Engine e;
    Physics& physics = e.Use<Physics>();
    Scene s = BuildScene();
    physics.StepPhysics(0.02f);
    b2Body* bareLevel = nullptr;
    b2Body* ourLevel = nullptr;
    for (b2Body* b = physics.world().GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_kinematicBody) ourLevel = b;
    std::unique_ptr<b2World> bare = CopyWorld(physics.world(), bareLevel, ourLevel);

    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 100;
    double ours = 0, plain = 0;
    long steps = 0;
    float direction = -1;
    for (auto _ : state) {
        // The level slides one way, then back, so the character always has ground under it.
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            s.level->MovePosition(s.level->position() + Vec2(direction * 10 * 0.02f, 0));
            physics.StepPhysics(0.02f);
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            bareLevel->SetLinearVelocity(b2Vec2(direction * 10, 0));
            bare->Step(0.02f, 8, 3);
        }
        const auto t2 = Clock::now();
        ours += std::chrono::duration<double, std::micro>(t1 - t0).count();
        plain += std::chrono::duration<double, std::micro>(t2 - t1).count();
        steps += kBatch;
        if (steps % 3000 == 0) direction = -direction;
    }
    state.counters["ours_us_per_step"] = ours / steps;
    state.counters["bare_us_per_step"] = plain / steps;
    state.counters["ratio"] = ours / plain;
    state.counters["fixtures"] = static_cast<double>(physics.colliderCount());
}
BENCHMARK(BM_PhysicsStepVersusBareBox2D)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
