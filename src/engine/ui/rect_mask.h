#pragma once
// Clips everything drawn below its object to the object's rectangle (on screen, its upright
// bounding box), so a scrolled list shows only what lies inside its window; a touch outside the
// rectangle does not reach what is clipped either. The object's own graphics are not clipped.
#include "engine/core/behaviour.h"

namespace engine {

class RectMask : public Behaviour {
public:
    RectMask() = default;
    RectMask(const RectMask&) = default;
};

}  // namespace engine
