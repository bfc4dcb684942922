/*
 * Registers enabled cameras and converts points between world, viewport and screen coordinates.
 * OnEnable appends to a shared list that OnDisable and the destructor erase from, and main()
 * searches it. World and screen points convert by way of the viewport, and everything involving
 * world space relies on worldToCameraMatrix, which recomputes its cached matrix only when the pose
 * changes.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"

namespace engine {

namespace {
// A function-local static is built on first use, so the list exists even if a camera is enabled
// during static initialisation.
std::vector<Camera*>& Live() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::~Camera() {
    // Erasing a pointer that OnDisable already removed does nothing, so both paths may run.
    std::erase(Live(), this);
}

void Camera::OnEnable() {
    Live().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Live(), this);
}

Camera* Camera::main() {
    for (Camera* c : Live())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return Live().empty() ? nullptr : Live().front();
}

const std::vector<Camera*>& Camera::allCameras() {
    return Live();
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::aspect() const {
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    // The camera's pose without its scale: scaling a camera object does not zoom it.
    const Transform& t = transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    // The cache starts as the identity pose with its identity matrix, so a camera still at the
    // origin needs no first computation.
    if (position != pose_.position || rotation != pose_.rotation) {
        const Mat4 pose = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
        pose_ = {position, rotation, glm::inverse(pose)};
    }
    return pose_.worldToCamera;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec3 v = Vec3(worldToCameraMatrix() * glm::vec4(world, 1));
    const float h = 2 * orthographicSize_;
    // With orthographicSize_ 5, h is 10: a point 5 units above the camera gives 5 / 10 + 0.5 = 1,
    // the top edge. The z sign flips because points in front have negative z in the camera frame.
    return {v.x / (h * aspect()) + 0.5f, v.y / h + 0.5f, -v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const float h = 2 * orthographicSize_;
    const Vec3 v{(viewport.x - 0.5f) * h * aspect(), (viewport.y - 0.5f) * h, -viewport.z};
    return Vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(v, 1));
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()),
            viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    // At least 1, so a zero-sized screen does not divide by zero.
    const float w = static_cast<float>(std::max(1, pixelWidth()));
    const float h = static_cast<float>(std::max(1, pixelHeight()));
    return {screen.x / w, screen.y / h, screen.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Mat4 Camera::WorldToPixelMatrix(int width, int height) const {
    const float w = static_cast<float>(std::max(1, width));
    const float h = static_cast<float>(std::max(1, height));
    const float viewH = 2 * orthographicSize_;
    const float viewW = viewH * (w / h);
    // Camera frame -> pixels: centre of the view at the centre of the target, y flipped.
    Mat4 toPixels(1.0f);
    toPixels = glm::translate(toPixels, Vec3(w / 2, h / 2, 0));
    // For an 800 x 600 target and size 5, viewH is 10 and viewW 13.33, so both axes get 60 pixels
    // per unit.
    toPixels = glm::scale(toPixels, Vec3(w / viewW, -h / viewH, 1));
    // The rightmost factor applies first: shifting the world by -drawOffset_ looks the same as
    // moving the camera by +drawOffset_, and leaves the cached pose alone.
    return toPixels * worldToCameraMatrix() * glm::translate(Mat4(1.0f), -drawOffset_);
}

}  // namespace engine
