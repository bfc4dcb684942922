/*
 * Measures thirty intervals at a time: the first present only starts the clock, the thirty-first
 * ends it.
 */
#include "engine/render/vsync_pacing.h"

namespace engine {

void VsyncPacing::Presented(double now) {
    if (!holds_) return;
    if (presents_ == 0) stretchStart_ = now;
    if (++presents_ <= kStretch) return;
    const double interval = (now - stretchStart_) / kStretch;
    holds_ = interval >= 0.5 * refreshSeconds_;
    presents_ = 0;
}

}  // namespace engine
