#pragma once
// On the cube: inside a jump ring while airborne, a held finger jumps again (the cube's ring
// flag); entering a ring plays its burst either way. Only the cube form uses rings.
#include "engine/core/behaviour.h"
#include "game/common/tags.h"

namespace game {

class JumpRingCollisionDetection : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    static constexpr std::string_view _jumpRing = tags::kJumpRing;
};

}  // namespace game
