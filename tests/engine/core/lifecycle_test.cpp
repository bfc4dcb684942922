/*
 * Checks the order in which the engine calls a behaviour's hooks, from Awake to OnDestroy, and
 * what activation, enabling, time scale, cloning and destruction do to it. Probes append each hook
 * call to one shared log, and the tests act on objects, run frames and then compare the log or
 * count its entries. Tests that care only about later calls clear the log once their objects are
 * set up. The last test uses static members instead, because it has to observe objects that are
 * already freed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

using namespace engine;

namespace {

// Shared by the probes of a test, so the entries show the order between objects as well as within
// one.
std::vector<std::string> g_log;

// Logs each hook as its id, a dot and the hook's name, for example "a.Awake". The order given at
// construction is what executionOrder reports to the engine.
struct Probe : Behaviour {
    std::string id;
    int order = 0;
    explicit Probe(std::string i, int o = 0) : id(std::move(i)), order(o) {}
    int executionOrder() const override { return order; }
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public testing_support::EngineTest {
protected:
    // The log outlives a single test, so it is emptied here, after the base has set up the engine.
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
    // Matches whole entries, so "p.Update" does not count "p.FixedUpdate" or "p.LateUpdate".
    static int Count(const std::string& what) {
        return static_cast<int>(std::count(g_log.begin(), g_log.end(), what));
    }
};

TEST_F(LifecycleTest, ActiveObjectAwakesAtOnceAndStartsBeforeItsFirstFrame) {
    auto& o = GameObject::Create("a");
    o.AddComponent<Probe>("a");
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_log.clear();
    // 21 ms holds one 20 ms step and leaves 1 ms over, so FixedUpdate is expected exactly once.
    engine().Frame(0.021);  // one physics step
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// The child is switched only through its parent. The parent is already inactive when the child is
// made, so the later on, off, on gives two OnEnable, one OnDisable and a single Awake.
TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationOnly) {
    auto& parent = GameObject::Create("p");
    parent.SetActive(false);
    auto& child = parent.CreateChild("c");
    child.AddComponent<Probe>("c");
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(Count("c.Awake"), 1);
    EXPECT_EQ(Count("c.OnEnable"), 2);
    EXPECT_EQ(Count("c.OnDisable"), 1);
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwakeButNeverStartsUntilEnabled) {
    auto& o = GameObject::Create();
    // With the object inactive, the probe can be disabled before it wakes; on an active object
    // AddComponent would call Awake and OnEnable at once.
    o.SetActive(false);
    auto& p = o.AddComponent<Probe>("p");
    p.setEnabled(false);
    o.SetActive(true);
    Frames(3);
    EXPECT_EQ(g_log, std::vector<std::string>{"p.Awake"});
    p.setEnabled(true);
    Frames(1);
    EXPECT_EQ(Count("p.OnEnable"), 1);
    EXPECT_EQ(Count("p.Start"), 1);
    EXPECT_EQ(Count("p.Update"), 1);
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
    auto& o = GameObject::Create();
    // Added first but ordered last, so creation order alone would fail the test; the two probes at
    // -5 then show that equal orders keep creation order.
    o.AddComponent<Probe>("late", 10);
    o.AddComponent<Probe>("first", -5);
    o.AddComponent<Probe>("second", -5);
    g_log.clear();
    Frames(1);
    std::vector<std::string> updates;
    for (auto& s : g_log)
        if (s.ends_with(".Update")) updates.push_back(s);
    EXPECT_EQ(updates, (std::vector<std::string>{"first.Update", "second.Update", "late.Update"}));
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrame) {
    struct Killer : Behaviour {
        GameObject* victim = nullptr;
        void Update() override {
            if (victim) Destroy(*victim);
            // Cleared so that later Updates neither ask again nor touch a freed object.
            victim = nullptr;
        }
    };
    auto& victim = GameObject::Create("v");
    victim.AddComponent<Probe>("v");
    auto& k = GameObject::Create("k").AddComponent<Killer>();
    k.victim = &victim;
    // Tells afterwards whether the victim is gone, which a raw pointer could not.
    Ref<GameObject> ref(&victim);
    g_log.clear();
    Frames(1);
    // Destroyed in the killer's Update, but the victim still ran its LateUpdate this frame.
    EXPECT_EQ(Count("v.LateUpdate"), 1);
    EXPECT_EQ(g_log.back(), "v.OnDestroy");
    EXPECT_FALSE(ref);
    // The killer's object is the one root left.
    EXPECT_EQ(engine().world().roots().size(), 1u);
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTimeInStepsOfTwentyMilliseconds) {
    auto& o = GameObject::Create();
    o.AddComponent<Probe>("p");
    Frames(60);  // one second at 1/60
    // One second in steps of 0.02 s gives 50, although 60 frames ran.
    EXPECT_EQ(Count("p.FixedUpdate"), 50);
    // Scaled time stands still from here: no physics steps are due, but Update still runs once per
    // frame.
    Time::setTimeScale(0);
    g_log.clear();
    Frames(30);
    EXPECT_EQ(Count("p.FixedUpdate"), 0);
    EXPECT_EQ(Count("p.Update"), 30);
}

TEST_F(LifecycleTest, InstantiateCopiesTreeAndBehavioursAndRemapsReferences) {
    struct Pointer : Behaviour {
        GameObject* target = nullptr;
        int value = 0;
        // The clone starts with the template's target; the map turns it into the matching object
        // of the copied tree. Without this the copy would still point at the template's kid.
        void OnCloned(const CloneMap& map) override { target = map(target); }
    };
    auto& tmpl = GameObject::Create("t");
    // Kept inactive so that the probe added to kid does not wake, which leaves the copy's Awake as
    // the only one to count.
    tmpl.SetActive(false);
    auto& kid = tmpl.CreateChild("kid");
    kid.setTag("Coin");
    kid.setLayer(6);
    kid.transform().setLocalPosition({1, 2, 0});
    auto& p = tmpl.AddComponent<Pointer>();
    p.target = &kid;
    p.value = 7;
    kid.AddComponent<Probe>("kid");

    GameObject& copy = Instantiate(tmpl);
    EXPECT_FALSE(copy.activeSelf());  // the template was inactive
    copy.SetActive(true);
    auto* cp = copy.GetComponent<Pointer>();
    ASSERT_NE(cp, nullptr);
    EXPECT_NE(cp, &p);
    EXPECT_EQ(cp->value, 7);
    ASSERT_EQ(copy.childCount(), 1);
    EXPECT_EQ(cp->target, &copy.child(0));
    EXPECT_EQ(copy.child(0).tag(), "Coin");
    EXPECT_EQ(copy.child(0).layer(), 6);
    EXPECT_EQ(copy.child(0).transform().localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(Count("kid.Awake"), 1);  // the copy's, the template never woke
}

}  // namespace

// A behaviour that reaches, in its last hooks, a component of another object of its scene made
// before it (as a trail kept on another object, set in the scene).
struct Held : Behaviour {
    // Static, so it can still be read after the object is gone. The test resets it before each
    // removal.
    static inline bool freed = false;
    ~Held() override { freed = true; }
};
// Notes in each last hook whether Held had already been freed. It reads the static flag rather
// than going through held, so a wrong order shows up as an "after" entry instead of a read of
// freed memory.
struct Holder : Behaviour {
    Held* held = nullptr;
    static inline std::vector<std::string> seen;
    void OnDisable() override { seen.push_back(Held::freed ? "disabled after" : "disabled"); }
    void OnDestroy() override { seen.push_back(Held::freed ? "destroyed after" : "destroyed"); }
};

// Removes the same pair in three ways and expects the same two entries each time. The held object
// is created first, and in the second case also destroyed first, so freeing objects one by one in
// that order would give "disabled after".
TEST_F(LifecycleTest, ObjectsThatGoTogetherAreAllToldBeforeAnyIsFreed) {
    enum class Removal { SceneUnload, DestroyedInOneFrame, EngineExit };
    for (const Removal removal :
         {Removal::SceneUnload, Removal::DestroyedInOneFrame, Removal::EngineExit}) {
        SCOPED_TRACE(static_cast<int>(removal));
        auto& scenes = engine().scenes();
        GameObject* heldObject = nullptr;
        GameObject* holderObject = nullptr;
        // Registered again in each round because the builder captures that round's local pointers
        // by reference.
        scenes.Register(0, "Level", [&] {
            heldObject = &GameObject::Create("trail");
            Held& held = heldObject->AddComponent<Held>();
            holderObject = &GameObject::Create("character");
            holderObject->AddComponent<Holder>().held = &held;
        });
        scenes.Register(1, "Menu", [] {});
        scenes.LoadSceneNow(0);
        // Reset only after the load, since the flag is still true from the round before and
        // loading a scene may itself remove objects.
        Held::freed = false;
        Holder::seen.clear();
        switch (removal) {
            case Removal::SceneUnload:
                scenes.LoadSceneNow(1);
                break;
            case Removal::DestroyedInOneFrame:
                Destroy(*heldObject);
                Destroy(*holderObject);
                Frames(1);
                break;
            case Removal::EngineExit:
                // Ending the engine is the removal under test; SetUp then makes a new one for the
                // fixture's own TearDown to end.
                TearDown();
                SetUp();
                break;
        }
        EXPECT_EQ(Holder::seen, (std::vector<std::string>{"disabled", "destroyed"}));
        EXPECT_TRUE(Held::freed);
    }
}
