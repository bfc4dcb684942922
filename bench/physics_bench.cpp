// Cost of our physics step (transform sync, Box2D step, pose write-back, contact dispatch)
// against a bare Box2D world holding the same fixtures and doing the same work by hand: a
// kinematic level of three active sections sliding at 10 units per second under a resting,
// x-frozen character box, its jump rings (circle triggers, each a small kinematic body carried by
// the level) pulsing in size every step. Ours moves the level with MovePosition and pulses a
// ring by its transform's scale; the bare world gives the level and the rings the level's
// velocity and sets each ring's radius in place. Both run in one benchmark; the counters give
// microseconds per step of each and their ratio.
//   /0: 210 blocks, spikes and triggers above the character's path, plus the ground.
//   /1: portal-heavy, as the later levels are: in each section 10 portals (1 x 3 triggers) the
//       character passes through, 5 jump rings, 5 pads, and blocks and spikes around them.
//   /2 to /5: the shipped levels 1 to 4 (assets/levels/level_N.json, portals, rings and all) as
//       the level loader builds them, with the three neighbouring sections that hold the most
//       jump rings on (Tidewater's five in /5).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/level/jump_ring_controller.h"
#include "game/level/level_loader.h"

namespace {

using namespace engine;

struct Scene {
    Rigidbody2D* level = nullptr;
    Rigidbody2D* character = nullptr;
    std::vector<Transform*> rings;
};

// A ring's scale at step `i`: pulsing between 0.5 and 0.9 as the game's rings do.
float RingScale(long i) {
    const float t = static_cast<float>(i) * 0.02f * 1.15f;
    return 0.5f + 0.4f * (1 - std::abs(std::fmod(t, 2.0f) - 1));
}

// Section objects of the portal-heavy level, by index: portals, rings, pads, blocks, spikes.
void AddPortalHeavyObject(GameObject& o, int i, Scene& s) {
    switch (i % 7) {
        case 0:
        case 3:
            o.transform().setLocalPosition({i * 1.0f + 0.5f, -3.5f, 0});
            o.AddComponent<BoxCollider2D>(Vec2(1, 3)).setIsTrigger(true);
            break;
        case 1:
            o.transform().setLocalPosition({i * 1.0f + 0.5f, -1.5f, 0});
            o.AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
            o.AddComponent<CircleCollider2D>(1.0f).setIsTrigger(true);
            s.rings.push_back(&o.transform());
            break;
        case 2:
            o.transform().setLocalPosition({i * 1.0f + 0.5f, -4.8f, 0});
            o.AddComponent<BoxCollider2D>(Vec2(1, 0.4f)).setIsTrigger(true);
            break;
        case 4:
        case 5:
            o.setLayer(6);
            o.transform().setLocalPosition({i * 1.0f + 0.5f, 2.5f + (i % 3), 0});
            o.AddComponent<BoxCollider2D>(Vec2(1, 1));
            break;
        default:
            o.transform().setLocalPosition({i * 1.0f + 0.5f, 2.0f, 0});
            o.AddComponent<PolygonCollider2D>(
                std::vector<Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
            break;
    }
}

// The moving level root (a kinematic body) and the resting, x-frozen character box at `x`.
GameObject& AddRootAndCharacter(Scene& s, float x) {
    GameObject& root = GameObject::Create("level");
    s.level = &root.AddComponent<Rigidbody2D>();
    s.level->setBodyType(RigidbodyType2D::Kinematic);
    s.level->setConstraints(RigidbodyConstraints2D::FreezePositionY |
                            RigidbodyConstraints2D::FreezeRotation);
    GameObject& cube = GameObject::Create("cube");
    cube.transform().setPosition({x, -4.5f, 0});
    s.character = &cube.AddComponent<Rigidbody2D>();
    s.character->setGravityScale(15);
    s.character->setConstraints(RigidbodyConstraints2D::FreezePositionX);
    cube.AddComponent<BoxCollider2D>(Vec2(1, 1)).setFriction(0);
    return root;
}

// The level: ground strips plus three sections of 70 objects each (35 when portal-heavy).
Scene BuildScene(bool portalHeavy) {
    Scene s;
    GameObject& root = AddRootAndCharacter(s, -3);
    for (int section = 0; section < 3; ++section) {
        GameObject& sec = root.CreateChild("section");
        sec.transform().setLocalPosition({section * 70.0f, 0, 0});
        GameObject& ground = sec.CreateChild("ground");
        ground.setLayer(8);
        ground.transform().setLocalPosition({35, -5.5f, 0});
        ground.AddComponent<BoxCollider2D>(Vec2(70, 1));
        for (int i = 0; i < (portalHeavy ? 35 : 69); ++i) {
            GameObject& o = sec.CreateChild("object");
            if (portalHeavy) {
                AddPortalHeavyObject(o, i, s);
                continue;
            }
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
    return s;
}

// The level file of `index` under a kinematic root, the three neighbouring sections with the
// most jump rings on (the first three when it has none), its rings pulsing, and the character
// resting on its ground at the start.
Scene BuildShippedLevel(int index) {
    Scene s;
    GameObject& root = AddRootAndCharacter(s, -4);
    std::string error;
    GameObject* level = game::LevelLoader::Build(game::LevelLoader::LevelFile(index), root, error);
    GameObject* sections = level ? level->FindDescendant("Sections") : nullptr;
    if (!sections) return {};  // nothing to measure
    const int count = sections->childCount();
    const auto rings = [&](int i) {
        return sections->child(i).GetComponentsInChildren<game::JumpRingController>(true).size();
    };
    int first = 0;
    std::size_t most = 0;
    for (int i = 0; i + 3 <= count; ++i)
        if (const std::size_t n = rings(i) + rings(i + 1) + rings(i + 2); n > most) {
            most = n;
            first = i;
        }
    for (int i = first; i < std::min(first + 3, count); ++i) {
        GameObject& section = sections->child(i);
        section.SetActive(true);
        for (auto* ring : section.GetComponentsInChildren<game::JumpRingController>())
            s.rings.push_back(&ring->transform());
    }
    // The first section on stands where the character is.
    root.transform().setPosition({-sections->child(first).transform().position().x, 0, 0});
    return s;
}

// A fresh world holding copies of every body and fixture of ours, and the copies of the level,
// of the character (the one dynamic body) and of the other kinematic bodies (the rings, with
// their radius at scale 1).
struct BareWorld {
    std::unique_ptr<b2World> world;
    b2Body* level = nullptr;
    b2Body* character = nullptr;
    struct Ring {
        b2Body* body;
        b2CircleShape* shape;
        float radius;
    };
    std::vector<Ring> rings;
};

BareWorld CopyWorld(b2World& from, const b2Body* ourLevel) {
    BareWorld bare;
    bare.world = std::make_unique<b2World>(from.GetGravity());
    bare.world->SetAllowSleeping(false);
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        b2Body* copy = bare.world->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.isSensor = f->IsSensor();
            fd.friction = f->GetFriction();
            fd.density = f->GetDensity();
            copy->CreateFixture(&fd);
        }
        if (b == ourLevel) {
            bare.level = copy;
        } else if (b->GetType() == b2_kinematicBody) {
            auto* circle = static_cast<b2CircleShape*>(copy->GetFixtureList()->GetShape());
            bare.rings.push_back({copy, circle, circle->m_radius});
        } else if (b->GetType() == b2_dynamicBody) {
            bare.character = copy;
        }
    }
    return bare;
}

// One step of the bare world with its character held at `x`, as our frozen x holds ours: without
// it the level would carry the character away, and the bare world would have no contact to solve.
void StepBare(BareWorld& bare, float x) {
    b2Body* c = bare.character;
    c->SetLinearVelocity({0, c->GetLinearVelocity().y});
    bare.world->Step(0.02f, 8, 3);
    const b2Vec2 p = c->GetPosition();
    if (p.x != x) c->SetTransform({x, p.y}, c->GetAngle());
}

// The bare world's rings moving with the level at `scale`, resized in place: the step brings
// the broad phase in line with the new radius as it moves the ring.
void MoveBareRings(std::vector<BareWorld::Ring>& rings, b2Vec2 velocity, float scale) {
    for (BareWorld::Ring& ring : rings) {
        ring.body->SetLinearVelocity(velocity);
        ring.shape->m_radius = ring.radius * scale;
    }
}

void BM_PhysicsStepVersusBareBox2D(benchmark::State& state) {
    bench_support::TempDataEngine game;  // the shipped level's coins read their saved state
    Physics& physics = game.engine().Use<Physics>();
    Scene s = state.range(0) >= 2 ? BuildShippedLevel(static_cast<int>(state.range(0)) - 1)
                                  : BuildScene(state.range(0) == 1);
    if (!s.level || !s.character) {
        state.SkipWithError("the level did not build");
        return;
    }
    physics.StepPhysics(0.02f);
    b2Body* ourLevel = nullptr;
    for (b2Body* b = physics.world().GetBodyList(); b; b = b->GetNext())
        if (reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer) == s.level) ourLevel = b;
    BareWorld bare = CopyWorld(physics.world(), ourLevel);
    const float characterX = bare.character->GetPosition().x;
    if (bare.rings.size() != s.rings.size()) {
        state.SkipWithError("the bare world's rings are not ours");
        return;
    }

    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 100;
    double ours = 0, plain = 0;
    long steps = 0;
    float direction = -1;
    for (auto _ : state) {
        // The level slides one way, then back, so the character always has ground under it.
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            const float ring = RingScale(steps + i);
            for (Transform* t : s.rings) t->setLocalScale({ring, ring, ring});
            s.level->MovePosition(s.level->position() + Vec2(direction * 10 * 0.02f, 0));
            physics.StepPhysics(0.02f);
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            MoveBareRings(bare.rings, b2Vec2(direction * 10, 0), RingScale(steps + i));
            bare.level->SetLinearVelocity(b2Vec2(direction * 10, 0));
            StepBare(bare, characterX);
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
    state.counters["rings"] = static_cast<double>(s.rings.size());
}
BENCHMARK(BM_PhysicsStepVersusBareBox2D)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->ArgName("fixture")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
