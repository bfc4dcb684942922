#pragma once
// Smooth drawing between physics steps. The simulation moves bodies in fixed steps of 0.02 s
// while the screen shows frames at its own rate; drawing the exact poses would make everything a
// body carries move in visible jerks. Transforms that physics moves are tracked: before every
// step their local pose is kept, and the renderer draws them between that pose and the current
// one, by how far the frame has come towards the next step. Everything that is not drawing keeps
// seeing the exact poses.
//
// A tracked transform set outside a physics step (a respawn, a restart, a form switch) is a
// teleport: that part of its pose is drawn at once, never swept across the screen.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Transform;

class MotionInterpolation {
public:
    // Starts and stops tracking `t` (physics bodies do this when switched on and off). The
    // transform must call Untrack before it dies.
    static void Track(Transform& t);
    static void Untrack(Transform& t);
    static std::size_t trackedCount() { return entries_.size(); }

    // Frame loop: before each physics step, and once all steps of a frame have run, with the
    // fraction of a step the accumulated game time has reached (0 to 1).
    static void BeforeStep();
    static void AfterSteps(double fraction);
    static float fraction() { return fraction_; }
    // This frame is drawn at the exact poses its steps reached, not between steps: a crash shows
    // the cube where it died, against the face it died on. Asked during a frame's steps (or
    // later in the frame), it holds for that frame only.
    static void DrawExactPoses() {
        fraction_ = 1;
        exactFrame_ = true;
    }

    // Renderer: around each drawn frame. While drawing, the drawn poses of one frame are
    // computed once; outside, every read computes them afresh.
    static void BeginDraw() {
        ++drawEpoch_;
        drawing_ = true;
    }
    static void EndDraw() { drawing_ = false; }

    // Transform: a tracked transform's position or rotation was set outside a physics step.
    static void SnapPosition(const Transform& t);
    static void SnapRotation(const Transform& t);
    // The pose a tracked transform is drawn from (its pose before the last step); false for a
    // transform that is not tracked. Setting it puts a run brought back in time where it was.
    static bool PreviousPose(const Transform& t, Vec3& position, Quat& rotation);
    static void SetPreviousPose(const Transform& t, const Vec3& position, const Quat& rotation);
    // The world matrix `t` is drawn with.
    static Mat4 DrawnLocalToWorld(const Transform& t);

    // Forgets every tracked transform (a new engine starts).
    static void Reset();

private:
    // How the drawn world of everything under one tracked transform differs from the exact one.
    struct Correction {
        bool identity = true;
        bool translationOnly = true;
        Vec3 offset{0, 0, 0};  // when translation only
        Mat4 matrix{1.0f};     // drawn world * inverse(exact world), otherwise
        Mat4 Apply(const Mat4& exact) const;
    };
    struct Entry {
        Transform* transform;
        Vec3 previousPosition;
        Quat previousRotation;
        std::uint64_t epoch = 0;  // draw epoch of `correction`
        Correction correction;
    };
    static const Correction& CorrectionOf(const Transform& anchor);
    static Correction CorrectionOfParent(const Transform& t);

    static inline std::vector<Entry> entries_;
    static inline float fraction_ = 1;
    static inline bool exactFrame_ = false;
    static inline std::uint64_t drawEpoch_ = 1;
    static inline bool drawing_ = false;
};

}  // namespace engine
