/*
 * Checks the conversions between world, viewport and screen coordinates for an orthographic
 * camera, and how the main camera is chosen. Viewport positions run from 0 to 1 and screen
 * positions in pixels, both from the bottom left; in both, z is the distance in front of the
 * camera. Expected values follow from the fixture's camera at (3, 2, 10) with half height 5 on a
 * 1280 x 720 screen.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/render_fixture.h"

using namespace engine;
using testing_support::RenderTest;

namespace {

// Compares each component separately, so a failure shows which axis is off.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class CameraTest : public ::testing::Test {
protected:
    // A 1280 x 720 screen: 16:9.
    Engine engine_{EngineOptions{}};
    // Members are initialised in the order they are declared, so engine_ has to stay above this
    // one: the lambda creates its object in that engine.
    Camera& camera_ = []() -> Camera& {
        GameObject& o = GameObject::Create("Camera");
        o.setTag("MainCamera");
        o.transform().setPosition({3, 2, 10});
        return o.AddComponent<Camera>(5.0f, Color(0, 0, 0));
    }();
};

}  // namespace

TEST_F(CameraTest, ViewportCornersOnAWideScreen) {
    EXPECT_FLOAT_EQ(camera_.aspect(), 1280.0f / 720.0f);
    const float halfWidth = 5 * 1280.0f / 720.0f;
    // Half the width is 5 * 16 / 9, about 8.89, so the left edge is near -5.89 and the bottom at 2
    // - 5 = -3.
    ExpectNear(camera_.ViewportToWorldPoint({0, 0, 0}), {3 - halfWidth, -3, 10});
    ExpectNear(camera_.ViewportToWorldPoint({1, 1, 0}), {3 + halfWidth, 7, 10});
    // The camera looks along -z, so a depth of 10 from z = 10 lands on z = 0.
    ExpectNear(camera_.ViewportToWorldPoint({0.5f, 0.5f, 10}), {3, 2, 0});
    // Visible height stays 2 x size, width follows the aspect (the screen-fit rule relies on it).
    const Vec3 o = camera_.ViewportToWorldPoint({0, 0, 0});
    EXPECT_NEAR(glm::distance(o, camera_.ViewportToWorldPoint({0, 1, 0})), 10, 1e-4);
    EXPECT_NEAR(glm::distance(o, camera_.ViewportToWorldPoint({1, 0, 0})), 2 * halfWidth, 1e-4);
}

TEST_F(CameraTest, ConversionsRoundTrip) {
    // The points differ in z as well, so a conversion that loses the depth fails.
    const Vec3 points[] = {{0, 0, 0}, {3, 2, 0}, {-7.5f, 4.25f, 1}, {12, -9, -3}};
    for (const Vec3& w : points) {
        SCOPED_TRACE(testing::Message() << w.x << "," << w.y << "," << w.z);
        ExpectNear(camera_.ViewportToWorldPoint(camera_.WorldToViewportPoint(w)), w);
        ExpectNear(camera_.ScreenToWorldPoint(camera_.WorldToScreenPoint(w)), w);
        const Vec3 s = camera_.WorldToScreenPoint(w);
        ExpectNear(camera_.ScreenToViewportPoint(s), camera_.WorldToViewportPoint(w));
    }
    // Screen pixels: origin bottom-left, y up.
    ExpectNear(camera_.WorldToScreenPoint({3, 2, 0}), {640, 360, 10});
    // The top left pixel maps to the left edge and to y = 2 + 5 = 7.
    ExpectNear(camera_.ScreenToWorldPoint({0, 720, 10}), {3 - 5 * 1280.0f / 720.0f, 7, 0});
}

TEST_F(CameraTest, RotatedCameraTurnsTheView) {
    camera_.transform().setEulerAngles({0, 0, 90});
    // Turned a quarter left, the screen's right points down the world's +y.
    const Vec3 right = camera_.ViewportToWorldPoint({1, 0.5f, 0});
    // The right edge is 8.89 from the centre and now lies above it, near (3, 10.89).
    EXPECT_NEAR(right.x, 3, 1e-3);
    EXPECT_GT(right.y, 2);
    ExpectNear(camera_.WorldToViewportPoint(right), {1, 0.5f, 0});
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
    GameObject& other = GameObject::Create("Other");
    Camera& untagged = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camera_);
    // An inactive camera doesn't count, tagged or not, so the choice falls to the other one.
    camera_.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &untagged);
    Engine::Get().world().Destroy(other);
    Engine::Get().RunFrames(1);
    // The tagged camera is still switched off here, so destroying the other leaves none.
    EXPECT_EQ(Camera::main(), nullptr);
    camera_.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &camera_);
}
