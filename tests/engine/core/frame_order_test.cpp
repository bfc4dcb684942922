// One frame runs its phases in a fixed order that behaviours and modules rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

using namespace engine;

namespace {

// Both the module hooks and the script hooks append here, so one list shows how engine phases and
// behaviour callbacks interleave; the test empties it before each frame it checks.
std::vector<std::string> g_order;

struct Phases : Module {
    void PollInput() override { g_order.push_back("input"); }
    void StepPhysics(float) override { g_order.push_back("physics step"); }
    void UpdateAnimations() override { g_order.push_back("animations"); }
    void Render() override { g_order.push_back("render"); }
};

struct Script : Behaviour {
    bool spawned = false;
    void Start() override { g_order.push_back("Start"); }
    void FixedUpdate() override { g_order.push_back("FixedUpdate"); }
    void Update() override {
        g_order.push_back("Update");
        if (!spawned) {
            // Keeps the sequence and the doomed object to the first Update; without it the second
            // frame would log another "destroyed".
            spawned = true;
            // The sequence is started in the first frame but parks at NextFrame, so "sequence"
            // shows up only in the second one, right after Update.
            StartSequence(Waits());
            // Destroy is called in Update, yet OnDestroy is logged last, after "render", because
            // removal waits for the end of the frame.
            Destroy(GameObject::Create("doomed").AddComponent<Gone>().gameObject());
        }
    }
    void LateUpdate() override { g_order.push_back("LateUpdate"); }
    Sequence Waits() {
        co_await NextFrame{};
        g_order.push_back("sequence");
        co_await EndOfFrame{};
        g_order.push_back("end of frame");
    }
    struct Gone : Behaviour {
        void OnDestroy() override { g_order.push_back("destroyed"); }
    };
};

using FrameOrderTest = testing_support::EngineTest;

TEST_F(FrameOrderTest, InputPhysicsStartUpdateSequencesAnimationsLateRenderEndDestroys) {
    engine().Use<Phases>();
    GameObject::Create("script").AddComponent<Script>();
    g_order.clear();
    engine().Frame(0.01);  // no physics step yet; the script starts and its doomed object goes
    EXPECT_EQ(g_order, (std::vector<std::string>{"input", "Start", "Update", "animations",
                                                 "LateUpdate", "render", "destroyed"}));
    g_order.clear();
    engine().Frame(0.015);  // 0.025 s accumulated: one step
    // EndOfFrame is awaited in the middle of this frame and resumes within it, after rendering.
    EXPECT_EQ(g_order, (std::vector<std::string>{"input", "FixedUpdate", "physics step", "Update",
                                                 "sequence", "animations", "LateUpdate", "render",
                                                 "end of frame"}));
}

}  // namespace
