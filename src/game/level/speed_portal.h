#pragma once
// A speed portal names the level speed it sets. It never fires or switches its trigger off, so
// it works again on every pass.
#include "engine/core/behaviour.h"
#include "game/common/types.h"

namespace game {

class SpeedPortal : public engine::Behaviour {
public:
    explicit SpeedPortal(PlatformSpeed speedCategory) : _speedCategory(speedCategory) {}

    PlatformSpeed GetPlatformSpeed() const { return _speedCategory; }

private:
    PlatformSpeed _speedCategory;
};

}  // namespace game
