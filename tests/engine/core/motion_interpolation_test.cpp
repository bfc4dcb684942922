// Bodies moved by physics steps are drawn between their last two steps, so the picture moves
// evenly whatever the frame rate; teleports are drawn at once; the simulation is untouched.
#include "engine/core/motion_interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/core/engine_fixture.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"

using namespace engine;

namespace {

// Slides its kinematic body left at a steady speed, one physics step at a time, as the level does.
struct Slider : Behaviour {
    static constexpr float kSpeed = 10;
    Rigidbody2D* body = nullptr;
    void Awake() override { body = gameObject().GetComponent<Rigidbody2D>(); }
    void FixedUpdate() override {
        body->MovePosition(body->position() - Vec2(kSpeed * Time::fixedDeltaTime(), 0));
    }
};

class MotionInterpolationTest : public testing_support::EngineTest {
protected:
    GameObject& MovingRootWithChild() {
        GameObject& root = engine().world().CreateRoot("Level");
        root.AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
        root.AddComponent<Slider>();
        GameObject& child = root.CreateChild("Block");
        child.transform().setLocalPosition({3, 1, 0});
        return child;
    }
};

// Spread of the drawn speed over steady play, as a fraction of its mean.
double DrawnSpeedSpread(const std::vector<double>& xs, const std::vector<double>& dts) {
    std::vector<double> speeds;
    for (std::size_t i = 1; i < xs.size(); ++i) speeds.push_back((xs[i - 1] - xs[i]) / dts[i]);
    double mean = 0, worst = 0;
    for (double s : speeds) mean += s / static_cast<double>(speeds.size());
    for (double s : speeds) worst = std::max(worst, std::abs(s - mean));
    return worst / mean;
}

TEST_F(MotionInterpolationTest, DrawnMotionIsEvenAtEveryFrameRateAndWithJitter) {
    struct Case {
        const char* name;
        double lo, hi;  // frame time range in seconds
    };
    const Case cases[] = {{"60 fps", 1 / 60.0, 1 / 60.0},
                          {"120 fps", 1 / 120.0, 1 / 120.0},
                          {"144 fps", 1 / 144.0, 1 / 144.0},
                          {"14-19 ms jitter", 0.014, 0.019}};
    for (const Case& c : cases) {
        TearDown();  // a fresh engine per case
        SetUp();
        GameObject& child = MovingRootWithChild();
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> frameTime(c.lo, c.hi);
        Frames(30);  // steady play
        std::vector<double> drawn, exact, dts;
        for (int i = 0; i < 300; ++i) {
            const double dt = frameTime(rng);
            engine().Frame(dt);
            drawn.push_back(child.transform().drawnPosition().x);
            exact.push_back(child.transform().position().x);
            dts.push_back(dt);
        }
        const double spread = DrawnSpeedSpread(drawn, dts);
        std::printf(
            "[ figure ] %s: drawn speed varies by %.3f %% of its mean (exact poses: %.0f %%)\n",
            c.name, 100 * spread, 100 * DrawnSpeedSpread(exact, dts));
        EXPECT_LT(spread, 0.05) << c.name;
        // Drawing lags the simulation by less than one step and never leads it.
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_GE(drawn[i], exact[i] - 1e-4) << c.name;
            EXPECT_LE(drawn[i] - exact[i], Slider::kSpeed * Time::kFixedDeltaTime + 1e-4) << c.name;
        }
    }
}

TEST_F(MotionInterpolationTest, TeleportsAreDrawnAtOnceAndExactPosesStayExact) {
    GameObject& child = MovingRootWithChild();
    GameObject& level = *child.parent();
    engine().Frame(0.03);  // one step and half of the next
    const float exactX = level.transform().position().x;
    EXPECT_FLOAT_EQ(exactX, -0.2f);  // gameplay sees the simulated pose
    EXPECT_NEAR(level.transform().drawnPosition().x, -0.1f, 1e-4);
    EXPECT_NEAR(child.transform().drawnPosition().x, 2.9f, 1e-4);  // carried along

    // A restart puts the level back between two steps: it is drawn there at once.
    level.transform().setPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(level.transform().drawnPosition().x, 0);
    EXPECT_FLOAT_EQ(child.transform().drawnPosition().x, 3);

    // Switched off and on again, a body is drawn where it is.
    level.SetActive(false);
    level.transform().setPosition({50, 0, 0});
    level.SetActive(true);
    EXPECT_FLOAT_EQ(level.transform().drawnPosition().x, 50);
}

}  // namespace
