/*
 * Sets the orthographic size so that the view reaches at least m_width to each side of its centre
 * and m_height above and below it.
 */
#include "game/camera/camera_resizer.h"

#include <algorithm>

#include "engine/render/camera.h"

namespace game {

void CameraResizer::Resize() {
    if (!_mainCamera) return;
    const engine::Vec3 origin = _mainCamera->ViewportToWorldPoint({0, 0, 0});
    const float h = glm::distance(origin, _mainCamera->ViewportToWorldPoint({0, 1, 0}));
    const float w = glm::distance(origin, _mainCamera->ViewportToWorldPoint({1, 0, 0}));
    if (w <= 0) return;
    // A view 10 high and 5 wide with m_width 4 gives 8. Only the ratio h / w matters, so calling
    // again gives the same size.
    const float b = h * m_width / w;
    _mainCamera->setOrthographicSize(std::max(m_height, b));
}

}  // namespace game
