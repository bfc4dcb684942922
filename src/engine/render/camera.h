#pragma once
// An orthographic camera looking down -z from its object's position; its rotation turns the view.
// Coordinates:
//   world     - scene units;
//   viewport  - (0,0) bottom-left to (1,1) top-right of the screen, z = distance in front;
//   screen    - pixels, origin bottom-left, y up, z = distance in front.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Behaviour {
public:
    Camera() = default;
    Camera(float orthographicSize, Color backgroundColor)
        : orthographicSize_(orthographicSize), backgroundColor_(backgroundColor) {}
    Camera(const Camera&) = default;
    ~Camera() override;

    // Half the visible height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& color) { backgroundColor_ = color; }

    // The first live camera tagged "MainCamera", else the first live camera, else nullptr.
    static Camera* main();
    // Every live camera, in the order they were switched on.
    static const std::vector<Camera*>& allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the screen.
    float aspect() const;

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;

    // World to the camera's own frame (x right, y up, looking down -z).
    Mat4 worldToCameraMatrix() const;
    // World to the pixels of a `width` x `height` target, x right, y down (for drawing).
    Mat4 WorldToPixelMatrix(int width, int height) const;

    // Drawing only: the camera is drawn from its exact position plus this world offset. A
    // follower of a body drawn between physics steps sets it, so the two stay together on screen
    // while everything else keeps reading the exact pose.
    const Vec3& drawOffset() const { return drawOffset_; }
    void setDrawOffset(const Vec3& offset) { drawOffset_ = offset; }

    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5;
    Color backgroundColor_ = Color::Hex(0x31394a);
    Vec3 drawOffset_{0, 0, 0};
    // The last pose's world-to-camera matrix: dozens of objects ask for it every frame while the
    // camera moves once.
    struct PoseMatrix {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Mat4 worldToCamera{1.0f};
    };
    mutable PoseMatrix pose_;
};

}  // namespace engine
