/*
 * Keeps each object's local pose and derives its world pose only when one is read. Setters store
 * the local value, raise the version and mark the subtree dirty; the next world read recomputes,
 * bringing dirty ancestors up to date first. World setters convert into the parent's space and
 * then use the local setters.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/motion_interpolation.h"
#include "engine/core/time.h"

namespace engine {

namespace {
std::uint64_t g_nextStamp = 1;
}

Transform::~Transform() {
    MotionInterpolation::Untrack(*this);
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// A tracked transform set outside a physics step teleports: it is drawn where it is at once.
void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    ++localVersion_;
    if (motionSlot_ >= 0 && !Time::inFixedStep()) MotionInterpolation::SnapPosition(*this);
    MarkDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    ++localVersion_;
    if (motionSlot_ >= 0 && !Time::inFixedStep()) MotionInterpolation::SnapRotation(*this);
    MarkDirty();
}
void Transform::RestoreLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    localPosition_ = position;
    localRotation_ = rotation;
    localScale_ = scale;
    ++localVersion_;
    if (motionSlot_ >= 0 && !Time::inFixedStep()) {
        MotionInterpolation::SnapPosition(*this);
        MotionInterpolation::SnapRotation(*this);
    }
    MarkDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    ++localVersion_;
    MarkDirty();
}
void Transform::CopyLocalPose(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    ++localVersion_;
    // Unlike the setters, this snaps during a physics step too.
    if (motionSlot_ >= 0) {
        MotionInterpolation::SnapPosition(*this);
        MotionInterpolation::SnapRotation(*this);
    }
    MarkDirty();
}

void Transform::MarkDirty() {
    // Holds because Recompute cleans a transform's ancestors before the transform itself, so a
    // clean one never sits below a dirty one.
    if (dirty_) return;  // descendants are dirty already
    dirty_ = true;
    for (auto& c : owner_.children()) c->transform().MarkDirty();
}

void Transform::Recompute() const {
    // Scale applies first, then rotation, then translation: with scale 2, 90 degrees about z and
    // position (5, 0, 0), the point (1, 0, 0) lands on (5, 2, 0).
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    const Transform* p = parent();
    world_ = p ? p->localToWorld() * local : local;
    // Reads the parent's cached rotation directly, which is fresh only because localToWorld() ran
    // on the parent just above; keep this order.
    worldRotation_ = p ? p->worldRotation_ * localRotation_ : localRotation_;
    dirty_ = false;
    // One counter serves all transforms, so no two recomputes share a stamp.
    stamp_ = g_nextStamp++;
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) Recompute();
    return world_;
}

Mat4 Transform::drawnLocalToWorld() const {
    return MotionInterpolation::DrawnLocalToWorld(*this);
}

std::uint64_t Transform::worldStamp() const {
    if (dirty_) Recompute();
    return stamp_;
}

Vec3 Transform::position() const {
    return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
    if (dirty_) Recompute();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplies per axis up the whole chain on each call; nothing is cached.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& p) {
    const Transform* par = parent();
    // Under a parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes local (2, 0, 0).
    setLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
    const Transform* par = parent();
    setLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::RotateZ(float degrees) {
    setLocalRotation(localRotation_ * glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)));
}

}  // namespace engine
