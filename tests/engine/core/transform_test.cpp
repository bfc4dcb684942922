/*
 * Builds small parent and child trees and checks how local poses combine into world poses, how
 * reparenting converts between them, and how changes above reach the objects below. World values
 * are read straight after a local change, with no frame in between, so a stale cached pose would
 * show. The last test covers active flags, tags and layers on the same kind of tree.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using TransformTest = testing_support::EngineTest;

TEST_F(TransformTest, ChildWorldPoseFollowsParent) {
    auto& p = GameObject::Create("p");
    auto& c = p.CreateChild("c");
    c.transform().setLocalPosition({2, 0, 0});
    p.transform().setLocalPosition({10, 5, 0});
    ExpectNear(c.transform().position(), {12, 5, 0});
    // A quarter turn about z swings the child's offset from (2, 0) to (0, 2), so it lands at (10,
    // 5 + 2).
    p.transform().setLocalEulerAngles({0, 0, 90});
    ExpectNear(c.transform().position(), {10, 7, 0});
    // Scale applies to the offset before the parent's turn and position: 2 * 2 = 4 upwards, giving
    // y = 5 + 4 = 9.
    p.transform().setLocalScale({2, 2, 1});
    ExpectNear(c.transform().position(), {10, 9, 0});
    ExpectNear(c.transform().lossyScale(), {2, 2, 1});
}

TEST_F(TransformTest, HalfTurnAboutYMirrorsX) {
    auto& root = GameObject::Create("level");
    auto& c = root.CreateChild("spike");
    c.transform().setLocalPosition({3, 1, 0});
    c.transform().setLocalEulerAngles({0, 0, 30});
    root.transform().setLocalEulerAngles({0, 180, 0});
    ExpectNear(c.transform().position(), {-3, 1, 0});
    // The spin about z survives; only the y turn is added.
    ExpectNear(c.transform().eulerAngles(), {0, 180, 30}, 1e-2f);
}

TEST_F(TransformTest, EulerRoundTrip) {
    // Angles must come back as they were given, so 270 may not return as -90, nor the half turn
    // about y as an equal pose in other angles.
    for (Vec3 e : {Vec3(0, 0, 45), Vec3(0, 180, 0), Vec3(0, 180, 270), Vec3(30, 0, 10)}) {
        Transform& t = GameObject::Create().transform();
        t.setLocalEulerAngles(e);
        ExpectNear(t.localEulerAngles(), e, 1e-2f);
    }
}

TEST_F(TransformTest, ReparentingKeepsOrResetsWorldPose) {
    auto& a = GameObject::Create("a");
    a.transform().setLocalPosition({5, 0, 0});
    a.transform().setLocalScale({2, 2, 1});
    auto& b = GameObject::Create("b");
    b.transform().setLocalPosition({1, 1, 0});

    // With true the world pose is kept, so the local one is worked out against a: (1 - 5) / 2 = -2
    // and 1 / 2 = 0.5, with local scale halved to cancel the parent's 2.
    b.SetParent(&a, true);
    ExpectNear(b.transform().position(), {1, 1, 0});
    ExpectNear(b.transform().localPosition(), {-2, 0.5f, 0});
    ExpectNear(b.transform().lossyScale(), {1, 1, 1});

    auto& c = GameObject::Create("c");
    c.transform().setLocalPosition({1, 1, 0});
    // With false the local pose is kept and the world one moves: 5 + 2 * 1 = 7 and 0 + 2 * 1 = 2.
    c.SetParent(&a, false);
    ExpectNear(c.transform().localPosition(), {1, 1, 0});
    ExpectNear(c.transform().position(), {7, 2, 0});
    EXPECT_EQ(a.childCount(), 2);
    // c is already a child of a, so this would close a loop in the tree.
    EXPECT_THROW(a.SetParent(&c), std::invalid_argument);
}

TEST_F(TransformTest, WorldStampChangesOnlyWhenSomethingAboveMoved) {
    auto& p = GameObject::Create("p");
    auto& c = p.CreateChild("c");
    // Reading the stamp doesn't change it. Moving the parent does, though the child's local pose
    // is untouched, so a stored stamp tells whether a world pose is out of date.
    const auto s0 = c.transform().worldStamp();
    EXPECT_EQ(c.transform().worldStamp(), s0);
    p.transform().Translate({1, 0, 0});
    EXPECT_NE(c.transform().worldStamp(), s0);
}

TEST_F(TransformTest, ActiveFlagsTagsLayersAndFind) {
    auto& p = GameObject::Create("p");
    auto& a = p.CreateChild("a");
    auto& b = p.CreateChild("b");
    b.setTag("TurnOff");
    EXPECT_EQ(p.FindChildWithTag("TurnOff"), &b);
    EXPECT_EQ(p.FindChildWithTag("Nothing"), nullptr);
    p.SetActive(false);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(a.activeInHierarchy());
    // 31 is the highest layer accepted; 32 is rejected with an exception.
    EXPECT_THROW(a.setLayer(32), std::out_of_range);
    a.setLayer(31);
    EXPECT_EQ(a.layer(), 31);
}

}  // namespace
