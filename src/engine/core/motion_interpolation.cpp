/*
 * Turns the gap between a tracked transform's previous and current local pose into a world-space
 * correction laid over its exact matrix. BeforeStep stores the previous poses, AfterSteps sets the
 * blend fraction, and DrawnLocalToWorld applies the correction of the nearest tracked transform at
 * or above the one asked for, which already includes those further up. Each transform holds its
 * index into the shared entries_, negative when untracked, so moving an entry means updating that
 * index.
 */
#include "engine/core/motion_interpolation.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"

namespace engine {

void MotionInterpolation::Track(Transform& t) {
    if (t.motionSlot_ >= 0) return;
    t.motionSlot_ = static_cast<int>(entries_.size());
    entries_.push_back({&t, t.localPosition(), t.localRotation(), 0, {}});
}

void MotionInterpolation::Untrack(Transform& t) {
    if (t.motionSlot_ < 0) return;
    const auto slot = static_cast<std::size_t>(t.motionSlot_);
    t.motionSlot_ = -1;
    // Reset clears the entries but leaves the transforms' slots alone, so a stale slot may be out
    // of range or belong to another transform by now.
    if (slot >= entries_.size() || entries_[slot].transform != &t) return;
    // The last entry fills the gap, keeping the vector dense: with three entries, removing slot 0
    // moves entry 2 there and sets its transform's slot to 0.
    if (slot + 1 != entries_.size()) {
        entries_[slot] = entries_.back();
        entries_[slot].transform->motionSlot_ = static_cast<int>(slot);
    }
    entries_.pop_back();
}

void MotionInterpolation::BeforeStep() {
    for (Entry& e : entries_) {
        e.previousPosition = e.transform->localPosition();
        e.previousRotation = e.transform->localRotation();
    }
}

void MotionInterpolation::AfterSteps(double fraction) {
    // The flag is needed besides fraction_, which this line would otherwise overwrite after
    // DrawExactPoses had set it to 1.
    fraction_ = exactFrame_ ? 1.0f : static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    exactFrame_ = false;
}

// The transform must be tracked: unlike PreviousPose, this does not check the slot.
void MotionInterpolation::SnapPosition(const Transform& t) {
    entries_[static_cast<std::size_t>(t.motionSlot_)].previousPosition = t.localPosition();
}

void MotionInterpolation::SnapRotation(const Transform& t) {
    entries_[static_cast<std::size_t>(t.motionSlot_)].previousRotation = t.localRotation();
}

bool MotionInterpolation::PreviousPose(const Transform& t, Vec3& position, Quat& rotation) {
    if (t.motionSlot_ < 0) return false;
    const Entry& e = entries_[static_cast<std::size_t>(t.motionSlot_)];
    position = e.previousPosition;
    rotation = e.previousRotation;
    return true;
}

void MotionInterpolation::SetPreviousPose(const Transform& t, const Vec3& position,
                                          const Quat& rotation) {
    if (t.motionSlot_ < 0) return;
    Entry& e = entries_[static_cast<std::size_t>(t.motionSlot_)];
    e.previousPosition = position;
    e.previousRotation = rotation;
}

void MotionInterpolation::Reset() {
    entries_.clear();  // transforms untrack themselves when they die; none outlives its engine
    fraction_ = 1;
    exactFrame_ = false;
    drawing_ = false;
}

Mat4 MotionInterpolation::Correction::Apply(const Mat4& exact) const {
    if (identity) return exact;
    if (!translationOnly) return matrix * exact;
    Mat4 m = exact;
    m[3] += glm::vec4(offset, 0);
    return m;
}

// The correction of the nearest tracked transform above `t` (identity when there is none).
MotionInterpolation::Correction MotionInterpolation::CorrectionOfParent(const Transform& t) {
    for (const Transform* p = t.parent(); p; p = p->parent())
        if (p->motionSlot_ >= 0) return CorrectionOf(*p);
    return {};
}

const MotionInterpolation::Correction& MotionInterpolation::CorrectionOf(const Transform& anchor) {
    Entry& e = entries_[static_cast<std::size_t>(anchor.motionSlot_)];
    // A cached correction counts only within the draw that computed it; BeginDraw raises the
    // epoch, which outdates them all.
    if (drawing_ && e.epoch == drawEpoch_) return e.correction;
    const Correction above = CorrectionOfParent(anchor);
    const Vec3& position = anchor.localPosition();
    const Quat& rotation = anchor.localRotation();
    // A transform that did not move takes over the correction from above unchanged, identity
    // included.
    const bool still = e.previousPosition == position && e.previousRotation == rotation;
    Correction c = above;
    if (!still) {
        const Vec3 drawnPosition = glm::mix(e.previousPosition, position, fraction_);
        const Transform* parent = anchor.parent();
        if (e.previousRotation == rotation) {
            // Only the position moves: the drawn world differs from the exact one by a shift.
            const Vec3 localShift = drawnPosition - position;
            // The zero w applies the parent's rotation and scale to the shift but not its
            // translation. Moving from x 0 to 2 at fraction 0.25 draws at 0.5, a local shift of
            // -1.5.
            const Vec3 shift =
                parent ? Vec3(parent->localToWorld() * glm::vec4(localShift, 0)) : localShift;
            if (above.translationOnly) {
                c.offset = above.offset + shift;
            } else {
                // The shift is in exact world space, so it must act before the matrix from above.
                c.matrix = above.matrix * glm::translate(Mat4(1.0f), shift);
            }
        } else {
            const Quat drawnRotation = glm::slerp(e.previousRotation, rotation, fraction_);
            const Mat4 local = glm::translate(Mat4(1.0f), drawnPosition) *
                               glm::mat4_cast(drawnRotation) *
                               glm::scale(Mat4(1.0f), anchor.localScale());
            const Mat4 parentDrawn = parent ? above.Apply(parent->localToWorld()) : Mat4(1.0f);
            // Undoing the exact world first lets the same matrix carry every descendant from its
            // exact place to its drawn one.
            c.matrix = parentDrawn * local * glm::inverse(anchor.localToWorld());
            c.translationOnly = false;
        }
        c.identity = false;
    }
    e.correction = c;
    e.epoch = drawEpoch_;
    return e.correction;
}

Mat4 MotionInterpolation::DrawnLocalToWorld(const Transform& t) {
    if (entries_.empty()) return t.localToWorld();
    for (const Transform* a = &t; a; a = a->parent())
        if (a->motionSlot_ >= 0) return CorrectionOf(*a).Apply(t.localToWorld());
    return t.localToWorld();
}

}  // namespace engine
