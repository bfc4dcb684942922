#pragma once
// Position, rotation and scale of an object, local to its parent. World values are cached and
// recomputed lazily after any change up the hierarchy.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    // Local pose, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    // The whole local pose as it was read from a transform, bit for bit (setLocalRotation
    // normalises, which moves a rotation by a rounding): for a run brought back in time.
    void RestoreLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale);
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(QuatFromEuler(degrees)); }
    // Copies the local pose of another transform.
    void CopyLocalPose(const Transform& other);

    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    // Scale as seen in the world, ignoring rotation and shear (like a lossy decomposition).
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees) { setRotation(QuatFromEuler(degrees)); }

    void Translate(const Vec3& delta) { setLocalPosition(localPosition_ + delta); }
    // Rotates about the local z axis by `degrees`.
    void RotateZ(float degrees);

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 TransformPoint(const Vec3& p) const { return Vec3(localToWorld() * glm::vec4(p, 1)); }
    Vec3 InverseTransformPoint(const Vec3& p) const {
        return Vec3(worldToLocal() * glm::vec4(p, 1));
    }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    // The pose this transform is drawn with: between its last two physics steps when physics
    // moves it (or an object above it), else the exact pose. Only drawing reads these.
    Mat4 drawnLocalToWorld() const;
    Vec3 drawnPosition() const { return Vec3(drawnLocalToWorld()[3]); }

    // Changes whenever the local pose is set (to the same value or not): a cheap first test of
    // whether it may have changed since it was last seen.
    std::uint32_t localVersion() const { return localVersion_; }
    // Changes whenever the world matrix may have changed (own or any ancestor's pose). Compare
    // two readings to learn whether an object moved; reading it recomputes the world cache.
    std::uint64_t worldStamp() const;

    // Called by the hierarchy when the parent changes.
    void MarkDirty();

private:
    friend class MotionInterpolation;
    void Recompute() const;

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    std::uint32_t localVersion_ = 0;

    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    mutable std::uint64_t stamp_ = 0;
    int motionSlot_ = -1;  // index among the transforms drawn between physics steps, or -1
};

}  // namespace engine
