#include "engine/render/vsync_pacing.h"

namespace engine {

void VsyncPacing::Presented(double now) {
    if (!_holds) return;
    if (_presents == 0) _stretchStart = now;
    if (++_presents <= kStretch) return;
    const double interval = (now - _stretchStart) / kStretch;
    _holds = interval >= 0.5 * _refreshSeconds;
    _presents = 0;
}

}  // namespace engine
