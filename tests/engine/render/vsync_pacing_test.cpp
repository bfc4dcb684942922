#include "engine/render/vsync_pacing.h"

#include <gtest/gtest.h>

namespace {

using engine::VsyncPacing;

// Presents every `interval` seconds for `count` frames from `start`; returns the time after.
double Present(VsyncPacing& pacing, double start, double interval, int count) {
    for (int i = 0; i < count; ++i) pacing.Presented(start + i * interval);
    return start + count * interval;
}

TEST(VsyncPacing, PacesWhilePresentsWaitAndFallsBackForGoodOnceTheyDoNot) {
    const double refresh = 1.0 / 60;
    VsyncPacing refused(false, refresh);
    Present(refused, 0, refresh, 100);
    EXPECT_FALSE(refused.holds());

    VsyncPacing kept(true, refresh);
    double t = Present(kept, 0, refresh, 200);
    EXPECT_TRUE(kept.holds());
    // Frames slower than the display (a heavy scene) still need no timer.
    t = Present(kept, t, 3 * refresh, 100);
    EXPECT_TRUE(kept.holds());
    // Granted but not kept: presents return at once.
    t = Present(kept, t, 0.001, 2 * VsyncPacing::kStretch + 1);
    EXPECT_FALSE(kept.holds());
    Present(kept, t, refresh, 200);  // the timer's pace now; no flip back
    EXPECT_FALSE(kept.holds());
}

}  // namespace
